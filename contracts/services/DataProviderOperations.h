/*
 * Holds the parameter lists and the operation table as inline constants, so that several bindings
 * can include them and share a single definition. Each operation row points to its parameter list,
 * and the order of rows in a list is the order of the parameters.
 */
#pragma once
// The seven data-provider operations of an application server that the
// postal-code and received-nota-fiscal bindings both offer before their own.
// Values travel as anyType; OwnerData and Params go in and come back.
#include "platform/soap/Descriptor.h"

#include <array>

namespace vexor::contracts::services::dataprovider {

// The empty type and NoFlags are positional fillers, needed to reach the direction field.
// ErrorCount travels back only.
inline constexpr soap::ParamDesc kApplyUpdates[] = {
    {"ProviderName", soap::Kind::String},
    {"Delta",        soap::Kind::AnyType},
    {"MaxErrors",    soap::Kind::Int},
    {"OwnerData",    soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
    {"ErrorCount",   soap::Kind::Int,     {}, soap::NoFlags, soap::ParamDir::Out},
};
// Params and OwnerData go both ways, while RecsOut is filled by the reply alone.
inline constexpr soap::ParamDesc kGetRecords[] = {
    {"ProviderName", soap::Kind::String},
    {"Count",        soap::Kind::Int},
    {"Options",      soap::Kind::Int},
    {"CommandText",  soap::Kind::String},
    {"Params",       soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
    {"OwnerData",    soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
    {"RecsOut",      soap::Kind::Int,     {}, soap::NoFlags, soap::ParamDir::Out},
};
inline constexpr soap::ParamDesc kDataRequest[] = {
    {"ProviderName", soap::Kind::String},
    {"Data",         soap::Kind::AnyType},
};
inline constexpr soap::ParamDesc kGetParams[] = {
    {"ProviderName", soap::Kind::String},
    {"OwnerData",    soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
};
inline constexpr soap::ParamDesc kRowRequest[] = {
    {"ProviderName", soap::Kind::String},
    {"Row",          soap::Kind::AnyType},
    {"RequestType",  soap::Kind::Int},
    {"OwnerData",    soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
};
inline constexpr soap::ParamDesc kExecute[] = {
    {"ProviderName", soap::Kind::String},
    {"CommandText",  soap::Kind::String},
    {"Params",       soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
    {"OwnerData",    soap::Kind::AnyType, {}, soap::NoFlags, soap::ParamDir::InOut},
};

// AS_GetProviderNames takes no parameters, hence the empty list. AS_Execute alone sets a result
// form, and its extra braces fill the field before it. Keep the size equal to the row count: too
// many rows fail to compile, but too few would leave blank operations at the end.
inline constexpr std::array<soap::OperationDesc, 7> kOperations = {{
//   operation               parameters     result
    {"AS_ApplyUpdates",      kApplyUpdates, soap::Kind::AnyType},
    {"AS_GetRecords",        kGetRecords,   soap::Kind::AnyType},
    {"AS_DataRequest",       kDataRequest,  soap::Kind::AnyType},
    {"AS_GetProviderNames",  {},            soap::Kind::AnyType},
    {"AS_GetParams",         kGetParams,    soap::Kind::AnyType},
    {"AS_RowRequest",        kRowRequest,   soap::Kind::AnyType},
    {"AS_Execute",           kExecute,      soap::Kind::AnyType, {}, soap::ResultForm::None},
}};

} // namespace vexor::contracts::services::dataprovider
