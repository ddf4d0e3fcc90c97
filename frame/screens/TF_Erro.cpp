/*
 * Turns an exception into something the user can read, in one of two ways chosen by its text. A
 * message containing CTB_ONLINE has the database record its accounting inconsistencies, shows them
 * in their own form if there are any, and clears them again. For any other message the database
 * supplies the wording, which this dialog shows modally while keeping the original text for the
 * clipboard. Errors raised on the way go to the caller of Translate.
 */
#include "frame/screens/TF_Erro.h"

#include "frame/screens/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <memory>

namespace vexor::frame {

TF_Erro *F_Erro = nullptr;

namespace {

// The dialog's background: a pale panel with a navy band on the left.
QPixmap background()
{
    QPixmap p(479, 209);
    p.fill(Qt::white);
    QPainter g(&p);
    // The gradient runs over the same 150 pixels as the filled band, so the lighter blue is
    // reached exactly at the band's right edge.
    QLinearGradient band(0, 0, 150, 0);
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(70, 110, 190));
    g.fillRect(0, 0, 150, 209, band);
    g.setPen(QColor(0, 0, 128));
    // A one-pixel outline covers one pixel more than the size given: 478 by 208 reaches column 478
    // and row 208, the last ones of the 479 by 209 pixmap.
    g.drawRect(0, 0, 478, 208);
    g.setPen(Qt::white);
    g.setFont(ui::legacyFont(QStringLiteral("Arial"), 14, true));
    g.drawText(QRect(10, 150, 130, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vexor"));
    return p;
}

// Runs a PL/SQL block in a query that lives only for this call; it is destroyed on an error too,
// and the error goes on to the caller.
void runBlock(const QString &block)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(block);
    q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner)
    : ui::Form(owner)
{
    declareOriginalClass(this, "TF_Erro", "TForm");
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(QStringLiteral("Mensagem"));
    // Without a frame there is no title bar to close the dialog by; the OK button and the Fechar
    // item, which has Return as its shortcut, both end it through SpeedButton1Click.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // Created first because later children are stacked above earlier ones: the icon, memo and
    // button must lie over the background.
    Image1 = new ui::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);   // its picture is drawn when first shown
    Image2 = new ui::TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);   // its icon too

    Memo1 = new ui::TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);

    SpeedButton1 = new ui::SpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8, true));
    setNavyButtonText(SpeedButton1);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"),
                                                  QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    // The menu belongs to the memo, so the technical details are copied by a right click on the
    // message text.
    ui::setPopupMenuOf(Memo1, PopupMenu1);

    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    Fechar1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](QObject *s) { Copiarinformaestcnicas1Click(s); };
    OnShow = [this](QObject *) {
        // Drawn here rather than at load: the module loads inside the host's
        // start-up, and most sessions never show an error.
        if (Image1->pixmap().isNull())
            Image1->setPixmap(background());
        if (Image2->pixmap().isNull())
            Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 49));
        Memo1->setFocus();
    };
}

TF_Erro::~TF_Erro() = default;

// Sender plays no part; the text of E alone decides the path. The call blocks while either window
// is open.
void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = QString::fromUtf8(E.what());
    // The match is case-sensitive and may be anywhere in the text.
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive)) {
        // Must come before the query below, which reads what this block records. It stands outside
        // the try, so if it fails, the cleaning block is not run.
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
        // Used on both the normal and the failing path. The form may be null if its creation
        // failed, and the pointer is cleared after Release so that nothing uses the old form
        // later.
        const auto cleanUp = [] {
            if (F_ProcessarContabilizacaoInconsistencia) {
                F_ProcessarContabilizacaoInconsistencia->Release();
                F_ProcessarContabilizacaoInconsistencia = nullptr;
            }
            runBlock(QStringLiteral("BEGIN") +
                     QStringLiteral("  VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                     QStringLiteral("  DELETE VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
        };
        try {
            ui::Application::instance().CreateForm(F_ProcessarContabilizacaoInconsistencia);
            db::Query &q = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
            // Closing first forces a fresh read, even if the form had already opened the query
            // when it was created.
            q.Close();
            q.Open();
            // With no rows no window appears, and the method goes straight to the cleaning.
            if (!q.IsEmpty())
                F_ProcessarContabilizacaoInconsistencia->ShowModal();
        } catch (...) {
            // Recorded rows are removed before the error travels on, so they do not turn up again
            // with the next CTB_ONLINE message.
            cleanUp();
            throw;
        }
        cleanUp();
        return;
    }

    // Kept as received, because the memo shows only the database's wording.
    sMensagemTecnica = message;
    {
        // The inner block frees the query before ShowModal, so no cursor stays open while the user
        // reads. If the lookup throws, the dialog is not shown.
        auto q = std::make_unique<db::Query>(this);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QStringLiteral("select vexor.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The placeholder :1 makes the parameter's name "1". Binding the message keeps quotes in
        // it from breaking the statement.
        q->ParamByName(QStringLiteral("1"))->setAsString(message);
        q->Open();
        Memo1->setLinesText(q->FieldByName(QStringLiteral("mensagem"))->AsString());
    }
    ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject *)
{
    // Setting a modal result is what makes ShowModal in Translate return.
    setModalResult(ui::mrOk);
}

// Copies both texts under their own headings with a blank line between them: first the wording as
// shown, then the original message from the latest call that opened this dialog.
void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    const QString crlf = QStringLiteral("\r\n");
    ui::Dialogs().SetClipboardText(QStringLiteral("****** Mensagem Exibida ******") + crlf + Memo1->LinesText() + crlf +
                                   crlf + QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica +
                                   crlf);
}

} // namespace vexor::frame
