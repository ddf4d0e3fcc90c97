#pragma once
// The original's data module: a non-visual container of components with a
// creation and a destruction event (two-phase, as Form; see Component.h).
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

#include <QObject>

namespace vexor::ui {

class DataModule : public QObject, public Component {
    Q_OBJECT
public:
    explicit DataModule(QObject *owner = nullptr);
    ~DataModule() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    void AfterConstruction() override;
    void BeforeDestruction() override;
};

} // namespace vexor::ui
