/*
 * Fills a combo box from a list dataset and keeps the stored key, the shown item and the dataset's
 * current row in step. refreshList gives each item its row's key as a string, and showKey finds
 * the item for m_keyValue by that string. Both setKeyValue and pick store the key, move the
 * dataset with Locate and end in showKey, but pick alone fires events.
 */
#include "platform/ui/TDBLookupComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"

namespace vexor::ui {

namespace {
void fire(QObject *sender, const TNotifyEvent &event)
{
    if (event)
        Application::instance().Guard(sender, [&] { event(sender); });
}
} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent), FocusEvents(this)
{
    declareOriginalClass(this, "TDBLookupComboBox");
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { pick(index); });
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

void TDBLookupComboBox::setListSource(db::DataSource *source)
{
    m_listSource = source;
    refreshList();
}

void TDBLookupComboBox::refreshList()
{
    // While m_filling is set, pick returns at once, so rebuilding the items cannot change the key.
    m_filling = true;
    clear();
    db::DataSet *ds = m_listSource ? m_listSource->DataSet() : nullptr;
    if (ds && ds->Active() && !KeyField.isEmpty() && !ListField.isEmpty()) {
        // The scan below moves the dataset's own cursor, so the row is remembered here and
        // restored afterwards, with attached controls held still meanwhile.
        const db::Bookmark here = ds->GetBookmark();
        ds->DisableControls();
        ds->First();
        while (!ds->Eof()) {
            addItem(ds->FieldByName(ListField)->AsString(), QVariant::fromValue(ds->FieldByName(KeyField)->AsString()));
            ds->Next();
        }
        if (ds->BookmarkValid(here))
            ds->GotoBookmark(here);
        ds->EnableControls();
    }
    m_filling = false;
    showKey();
}

void TDBLookupComboBox::showKey()
{
    m_filling = true;
    // findData gives -1 when no item has the key, which leaves m_keyValue as it is.
    setCurrentIndex((m_keyValue.isNull() || m_keyValue.isEmpty()) ? -1 : findData(QVariant::fromValue(m_keyValue.toString())));
    m_filling = false;
}

void TDBLookupComboBox::setKeyValue(const db::Variant &value)
{
    m_keyValue = value;
    db::DataSet *ds = m_listSource ? m_listSource->DataSet() : nullptr;
    if (ds && ds->Active() && !value.isNull() && !value.isEmpty())
        ds->Locate(KeyField, value);
    showKey();
}

void TDBLookupComboBox::pick(int index)
{
    if (m_filling || index < 0 || index >= count())
        return;
    m_keyValue = db::Variant(itemData(index).toString().toDouble());
    db::DataSet *ds = m_listSource ? m_listSource->DataSet() : nullptr;
    if (ds && ds->Active())
        ds->Locate(KeyField, m_keyValue);
    showKey();
    // The handlers run last, when key, dataset row and shown item already agree.
    fire(this, OnClick);
    fire(this, OnCloseUp);
}

} // namespace vexor::ui
