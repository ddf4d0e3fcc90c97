/*
 * Runs the module's creation and destruction events inside the guard, and frees its child
 * components in the destructor, ahead of Qt's own child cleanup.
 */
#include "platform/ui/DataModule.h"

#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"

#include <QList>
#include <QPointer>

namespace vexor::ui {

DataModule::DataModule(QObject *owner)
    : QObject(owner)
{
    declareOriginalClass(this, "TDataModule");
}

DataModule::~DataModule()
{
    // Collected first because each Free() changes children(). A component deleted along with an
    // earlier one reads as null and is skipped.
    QList<QPointer<QObject>> owned;
    for (QObject *child : children())
        if (dynamic_cast<Component *>(child))
            owned.append(child);
    for (QPointer<QObject> &c : owned)
        if (c)
            Free(c.data());
}

void DataModule::AfterConstruction()
{
    if (OnCreate)
        Application::instance().Guard(this, [&] { OnCreate(this); });
}

void DataModule::BeforeDestruction()
{
    if (OnDestroy)
        Application::instance().Guard(this, [&] { OnDestroy(this); });
}

} // namespace vexor::ui
