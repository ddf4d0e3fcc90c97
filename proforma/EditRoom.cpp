#include "proforma/EditRoom.h"

#include "platform/db/Field.h"
#include "platform/ui/TDBEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vexor::proforma {

int displayChars(const db::Field &f)
{
    if (f.DisplayWidth > 0)
        return f.DisplayWidth;
    const db::FieldType type = f.DataType();
    if (db::isNumericType(type)) {
        // The positive section of the format, quoted texts and all, and a sign.
        const QString format = f.DisplayFormat.section(QLatin1Char(';'), 0, 0);
        return format.isEmpty() ? 10 : int(format.size()) + 1;
    }
    if (type == db::ftDateTime)
        return 18;
    if (db::isDateTimeType(type))
        return 10;
    return std::clamp(f.Size() > 0 ? f.Size() : 30, 4, 40);
}

int editWidthFor(const QWidget *edit, int chars)
{
    const QFontMetrics fm = edit->fontMetrics();
    const int text = fm.horizontalAdvance(QString(chars, QLatin1Char('0')));
    const auto *line = qobject_cast<const QLineEdit *>(edit);
    if (!line)
        return text + 8;
    // As the edit lays its text out: inside the room its style leaves within
    // the frame, less its text margins and 2 px each side, with the cursor's
    // room past the last character.
    QStyleOptionFrame opt;
    opt.initFrom(line);
    // (measured on a box wider than the text: the edit may not be laid out yet)
    opt.rect = QRect(0, 0, text + 100, line->sizeHint().height());
    opt.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, line) : 0;
    const int frame = opt.rect.width() - line->style()->subElementRect(QStyle::SE_LineEditContents, &opt, line).width();
    const QMargins margins = line->textMargins();
    return text + 2 + 2 * 2 + margins.left() + margins.right() + frame;
}

void keepRoomForFieldText(QWidget *form)
{
    for (ui::TDBEdit *edit : form->findChildren<ui::TDBEdit *>()) {
        const db::Field *f = edit->Field();
        if (!f)
            continue;
        edit->setMinimumWidth(std::max(edit->minimumWidth(), editWidthFor(edit, displayChars(*f))));
    }
}

} // namespace vexor::proforma
