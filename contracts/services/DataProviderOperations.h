#pragma once
// The seven data-provider operations of an application server that the
// postal-code and received-nota-fiscal bindings both offer before their own.
// Values travel as anyType; OwnerData and Params go in and come back.
#include "platform/soap/Descriptor.h"

#include <array>

namespace vexor::contracts::services::dataprovider {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;
using soap::ParamDir;

inline constexpr ParamDesc kApplyUpdates[] = {
    {"ProviderName", Kind::String},
    {"Delta",        Kind::AnyType},
    {"MaxErrors",    Kind::Int},
    {"OwnerData",    Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
    {"ErrorCount",   Kind::Int,     {}, soap::NoFlags, ParamDir::Out},
};
inline constexpr ParamDesc kGetRecords[] = {
    {"ProviderName", Kind::String},
    {"Count",        Kind::Int},
    {"Options",      Kind::Int},
    {"CommandText",  Kind::String},
    {"Params",       Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
    {"OwnerData",    Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
    {"RecsOut",      Kind::Int,     {}, soap::NoFlags, ParamDir::Out},
};
inline constexpr ParamDesc kDataRequest[] = {
    {"ProviderName", Kind::String},
    {"Data",         Kind::AnyType},
};
inline constexpr ParamDesc kGetParams[] = {
    {"ProviderName", Kind::String},
    {"OwnerData",    Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
};
inline constexpr ParamDesc kRowRequest[] = {
    {"ProviderName", Kind::String},
    {"Row",          Kind::AnyType},
    {"RequestType",  Kind::Int},
    {"OwnerData",    Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
};
inline constexpr ParamDesc kExecute[] = {
    {"ProviderName", Kind::String},
    {"CommandText",  Kind::String},
    {"Params",       Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
    {"OwnerData",    Kind::AnyType, {}, soap::NoFlags, ParamDir::InOut},
};

inline constexpr std::array<OperationDesc, 7> kOperations = {{
//   operation               parameters     result
    {"AS_ApplyUpdates",      kApplyUpdates, Kind::AnyType},
    {"AS_GetRecords",        kGetRecords,   Kind::AnyType},
    {"AS_DataRequest",       kDataRequest,  Kind::AnyType},
    {"AS_GetProviderNames",  {},            Kind::AnyType},
    {"AS_GetParams",         kGetParams,    Kind::AnyType},
    {"AS_RowRequest",        kRowRequest,   Kind::AnyType},
    {"AS_Execute",           kExecute,      Kind::AnyType, {}, soap::ResultForm::None},
}};

} // namespace vexor::contracts::services::dataprovider
