#include "platform/soap/RegistrationLog.h"

#include <mutex>

namespace vexor::soap {

std::string_view opName(RegistrationOp op)
{
    switch (op) {
    case RegistrationOp::RegisterInterface: return "RegisterInterface";
    case RegistrationOp::RegisterDefaultSOAPAction: return "RegisterDefaultSOAPAction";
    case RegistrationOp::RegisterInvokeOptions: return "RegisterInvokeOptions";
    case RegistrationOp::RegisterMethodInfo: return "RegisterMethodInfo";
    case RegistrationOp::RegisterParamInfo: return "RegisterParamInfo";
    case RegistrationOp::RegisterXSClass: return "RegisterXSClass";
    case RegistrationOp::RegisterXSInfo: return "RegisterXSInfo";
    case RegistrationOp::RegisterExternalPropName: return "RegisterExternalPropName";
    }
    return {};
}

struct RegistrationLog::Private {
    mutable std::mutex lock;
    std::vector<RegistrationCall> calls;
    std::vector<UnitMarker> units;
};

RegistrationLog::RegistrationLog() : d(std::make_unique<Private>()) {}
RegistrationLog::~RegistrationLog() = default;

void RegistrationLog::append(RegistrationCall call)
{
    std::lock_guard g(d->lock);
    d->calls.push_back(std::move(call));
}

std::vector<RegistrationCall> RegistrationLog::calls() const
{
    std::lock_guard g(d->lock);
    return d->calls;
}

std::size_t RegistrationLog::size() const
{
    std::lock_guard g(d->lock);
    return d->calls.size();
}

void RegistrationLog::markUnit(std::string_view unit)
{
    std::lock_guard g(d->lock);
    d->units.push_back({std::string(unit), d->calls.size()});
}

void RegistrationLog::forgetTypes()
{
    std::lock_guard g(d->lock);
    for (RegistrationCall &c : d->calls)
        c.type.reset();
}

std::vector<UnitMarker> RegistrationLog::units() const
{
    std::lock_guard g(d->lock);
    return d->units;
}

RegistrationLog &registrationLog()
{
    static RegistrationLog *log = new RegistrationLog;
    return *log;
}

} // namespace vexor::soap
