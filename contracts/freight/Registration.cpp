/*
 * Builds the registration of the freight service from descriptor tables and enters it into the
 * SOAP registries when the module loads. freightGroups() lists the tables in order; they fill the
 * catalogue, which resolves type names, and typePlan() turns them into one flat plan that
 * freightTypeBatches() cuts up. registerCargoUnit() must fill the catalogue before it registers
 * the interface, whose parameters are looked up there, and then runs the batches. A static object
 * starts all this through a counted entry, so the work isn't repeated while the count stands above
 * zero.
 */
#include "contracts/freight/Registration.h"

#include "contracts/freight/Booking.h"
#include "contracts/freight/CteDocuments.h"
#include "contracts/freight/CteQueries.h"
#include "contracts/freight/Enumerations.h"
#include "contracts/freight/Fleet.h"
#include "contracts/freight/FreightValues.h"
#include "contracts/freight/ICargas.h"
#include "contracts/freight/LoadContracts.h"
#include "contracts/freight/LoadIntegration.h"
#include "contracts/freight/LoadingTypes.h"
#include "contracts/freight/NotaFiscal.h"
#include "contracts/freight/OrdersProducts.h"
#include "contracts/freight/PartiesPlaces.h"
#include "contracts/freight/PortsShips.h"
#include "contracts/freight/WebServiceOrders.h"
#include "contracts/freight/WebServiceRequests.h"
#include "contracts/freight/Wrappers.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registries.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>

namespace vexor::contracts::freight {

namespace {

using soap::Kind;

// Constant-initialized, so it already holds 0 when the constructor of s_load runs during static
// initialization.
std::atomic<int> s_initCount{0};

struct TypeNamespace {
    std::string uri;
    bool resolved = false;
};

// The namespace of a record, array, enumeration or scalar type by contract name.
TypeNamespace namespaceOf(const soap::Catalogue &c, Kind kind, std::string_view type)
{
    // Points into the catalogue's descriptor and is used only within this call; the caller gets
    // the URI as a string of its own.
    const soap::Namespace *ns = nullptr;
    switch (kind) {
    case Kind::Record:
        if (auto r = c.record(type))
            ns = &r->ns;
        break;
    case Kind::Array:
        if (auto a = c.array(type))
            ns = &a->ns;
        break;
    case Kind::Enum:
        if (auto e = c.enumeration(type))
            ns = &e->ns;
        break;
    case Kind::Stream:
        if (auto s = c.scalar(type))
            ns = &s->ns;
        break;
    default:
        return {{}, true}; // primitives carry no namespace
    }
    // A name the catalogue doesn't hold gives an empty uri with resolved false; a primitive's
    // empty uri counts as resolved.
    return ns ? TypeNamespace{soap::namespaceUri(*ns), true} : TypeNamespace{};
}

// Item name of an array parameter: the XML name of the array's element.
std::string itemNameOf(const soap::Catalogue &c, const soap::ParamDesc &p)
{
    // A name given by the parameter wins over the derived one. For anything but an array this
    // returns the parameter's own item name, normally empty.
    if (!p.itemName.empty() || p.kind != Kind::Array)
        return std::string(p.itemName);
    const soap::ArrayDesc *a = c.array(p.type);
    if (!a)
        return {};
    // Records and enumerations are named by their contract, so an ArrayOfContainer parameter
    // without an item name gets the XML name of Container. Primitive items have no contract and
    // take the name of their kind below.
    if (a->itemKind == Kind::Record || a->itemKind == Kind::Enum)
        return std::string(soap::xmlName(a->itemType));
    return std::string(soap::xmlTypeName(a->itemKind));
}

soap::RegistrationPlan typePlan()
{
    // Needed when the batches are asked for on their own; after registerCargoUnit() it adds
    // nothing.
    addFreightCatalogue(soap::catalogue());
    const std::vector<ContractGroup> groups = freightGroups();
    // A record plans its type, its item names and its element type.
    std::size_t planned = 0;
    for (const ContractGroup &g : groups) {
        // Twice the records, for type and element type; the loop below adds one for each member
        // with an item name. Ports and ships give 3 + 2 * 8 + 1 = 20. The sum only sizes the
        // reserve.
        planned += g.enums.size() + g.arrays.size() + 2 * g.records.size();
        for (const auto &r : g.records)
            planned += std::size_t(std::count_if(r.members.begin(), r.members.end(),
                                                 [](const soap::Member &m) { return !m.itemName.empty(); }));
    }
    soap::RegistrationPlan plan;
    plan.reserve(planned);
    // This order is the load order and also decides which entries fall into which batch, so a
    // change here shifts the batch borders.
    for (const ContractGroup &g : groups) {
        for (const auto &e : g.enums)
            soap::planEnum(plan, e);
        for (const auto &r : g.records)
            soap::planRecord(plan, r);
        for (const auto &a : g.arrays)
            soap::planArray(plan, a);
    }
    return plan;
}

} // namespace

std::vector<ContractGroup> freightGroups()
{
    // The fields are name, records, arrays, enums, and an empty brace marks a kind the group
    // lacks. Adding a contract to any group moves all later entries, so kTypeBatchSizes has to be
    // adjusted along with it.
    return {
        {"primitive arrays", {}, soap::primitiveArrays(), {}},
        {"enumerations", {}, freightEnumArrays(), freightEnums()},
        {"parties and places", partiesPlacesRecords(), partiesPlacesArrays(), {}},
        {"fleet", fleetRecords(), fleetArrays(), {}},
        {"loading and operation types", loadingTypesRecords(), loadingTypesArrays(), {}},
        {"ports, ships and containers", portsShipsRecords(), portsShipsArrays(), {}},
        {"notas fiscais", notaFiscalRecords(), notaFiscalArrays(), {}},
        {"orders and products", ordersProductsRecords(), ordersProductsArrays(), {}},
        {"freight values", freightValueRecords(), freightValueArrays(), {}},
        {"CT-e documents", cteDocumentRecords(), cteDocumentArrays(), {}},
        {"CT-e queries", cteQueryRecords(), cteQueryArrays(), {}},
        {"load integration", loadIntegrationRecords(), loadIntegrationArrays(), {}},
        {"web-service orders", webServiceOrderRecords(), webServiceOrderArrays(), {}},
        {"other load contracts", loadContractRecords(), loadContractArrays(), {}},
        {"bookings", bookingRecords(), {}, {}},
        {"other web-service requests", webServiceRequestsRecords(), webServiceRequestsArrays(), {}},
        {"wrappers", wrapperRecords(), {}, {}},
    };
}

void addFreightCatalogue(soap::Catalogue &catalogue)
{
    for (const ContractGroup &g : freightGroups()) {
        catalogue.add(g.records);
        catalogue.add(g.arrays);
        catalogue.add(g.enums);
    }
}

std::vector<soap::RegistrationPlan> freightTypeBatches()
{
    soap::RegistrationPlan plan = typePlan();
    std::vector<soap::RegistrationPlan> batches;
    batches.reserve(kTypeBatchSizes.size());
    std::size_t at = 0;
    for (std::size_t b = 0; b < kTypeBatchSizes.size(); ++b) {
        const bool last = b + 1 == kTypeBatchSizes.size();
        // The first six sizes add up to 710, so the last batch runs from 710 to the end: 55
        // entries for a plan of 765, 65 for one of 775. With 300 entries the third batch ends at
        // 300 and the later ones are empty, as the minimum keeps the range inside the plan.
        const std::size_t end = last ? plan.size() : std::min(plan.size(), at + std::size_t(kTypeBatchSizes[b]));
        // Moves the entries out, which is fine because the plan is local and each range is visited
        // once.
        batches.emplace_back(std::make_move_iterator(plan.begin() + std::ptrdiff_t(at)),
                             std::make_move_iterator(plan.begin() + std::ptrdiff_t(end)));
        at = end;
    }
    return batches;
}

void registerFreightInterface(soap::TInvokableClassRegistry &registry, const soap::InterfaceDesc &intf,
                              const soap::Catalogue &catalogue)
{
    const std::string service(soap::kServiceNamespace);
    registry.RegisterInterface(intf, service, "utf-8", {}, {});
    registry.RegisterDefaultSOAPAction(intf, service + std::string(intf.name) + "/%operationName%");
    registry.RegisterInvokeOptions(intf, soap::ioDocument);
    for (const soap::OperationDesc &op : intf.operations) {
        // The runtime's return value must be mapped to this element name, and the same name
        // registers the result parameter below.
        const std::string result = std::string(op.name) + "Result";
        registry.RegisterMethodInfo(intf, op.name, {}, soap::attributeText({{"ReturnName", result}}),
                                    soap::Optional | soap::Nillable);
        for (const soap::ParamDesc &p : op.params) {
            const std::string ns = namespaceOf(catalogue, p.kind, p.type).uri;
            const std::string item = itemNameOf(catalogue, p);
            // A nillable string has neither namespace nor item name but is still registered, to
            // carry its flag. An int that is merely optional is skipped.
            if (ns.empty() && item.empty() && !(p.flags & soap::Nillable))
                continue; // plain ints, booleans and decimals travel unregistered
            registry.RegisterParamInfo(intf, op.name, p.name, {},
                                       soap::attributeText({{"Namespace", ns}, {"ArrayItemName", item}}), p.flags);
        }
        // Unlike the parameters, the result is registered for every operation, even when its type
        // has no namespace.
        const std::string resultNs = namespaceOf(catalogue, op.resultKind, op.resultType).uri;
        registry.RegisterParamInfo(intf, op.name, result, {}, soap::attributeText({{"Namespace", resultNs}}),
                                   soap::Nillable);
    }
}

void registerCargoUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    // Must come first: with an empty catalogue the interface's records and arrays would get no
    // namespace or item name.
    addFreightCatalogue(soap::catalogue());
    registerFreightInterface(interfaces, ICargas());
    for (const soap::RegistrationPlan &batch : freightTypeBatches())
        soap::run(types, batch);
}

void initializeCargoUnit()
{
    // The test uses the value before the increment: the first call sees 0 and registers, the
    // second sees 1 and returns.
    if (s_initCount++ > 0)
        return;
    soap::registrationLog().markUnit(kCargoUnitName);
    registerCargoUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

void finalizeCargoUnit()
{
    // A call without a matching initialization leaves the count at 0. Once it is back at 0, the
    // next initialization registers again.
    if (s_initCount > 0)
        --s_initCount;
}

int cargoUnitInitCount() { return s_initCount; }

namespace {

// The unit's initialization and finalization as the module loads and unloads.
struct CargoUnitLoad {
    CargoUnitLoad()
    {
        try {
            initializeCargoUnit();
        } catch (...) {
            // Nothing may escape into the loader; a missing entry shows in the registry read-back.
        }
    }
    // The registries are released once, after every unit's finalization,
    // by the contract units' release object.
    ~CargoUnitLoad() { finalizeCargoUnit(); }
};

// Runs at priority 2040, after the postal codes at 2030 and before the next freight interface at
// 2050. Destruction goes in reverse order.
const CargoUnitLoad s_load __attribute__((init_priority(kLoadCargo)));

} // namespace

} // namespace vexor::contracts::freight
