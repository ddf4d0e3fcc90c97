// vexor-host contracts [--summary]: loads the module the way the ERP does and
// prints what its contract units entered into the SOAP registries, unit by
// unit in load order, and the boleto field map it built.
#include "host/Command.h"
#include "module/ModuleApi.h"
#include "platform/soap/Registries.h"
#include "platform/soap/TypeRef.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexor::host {

namespace {

std::string moduleBeside()
{
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length
    // instead of being read as a C string.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot read /proc/self/exe");
    std::string exe(buf, std::size_t(n));
    // The slash stays in the kept part: "/opt/bin/vexor-host" gives "/opt/bin/libvexormodule.so".
    // With no slash, rfind's npos plus 1 wraps to 0 and the bare library name is left.
    return exe.substr(0, exe.rfind('/') + 1) + "libvexormodule.so";
}

// Registry entries of one namespace, split by type form. The last count takes every form that the
// switch in run() has no case for, array element and scalar forms among them.
struct NsCount {
    int records = 0, elements = 0, arrays = 0, enums = 0, other = 0;
};

// Joins the names of the set bits, bit 0 first: 5 (bits 0 and 2) gives "optional,nillable", and 0
// gives "-". The text lives in one static string that the next call overwrites, so use it before
// calling again and never call this twice in one printf.
const char *flagText(unsigned flags)
{
    static const char *const kNames[] = {"optional", "unbounded", "nillable", "unqualified", "attribute", "text",
                                         "", "ref"};
    static std::string s;
    s.clear();
    // Bits above 7 are ignored; kNames must keep one entry for each bit looked at here.
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1u << bit)) {
            if (!s.empty())
                s += ",";
            s += kNames[bit];
        }
    return s.empty() ? "-" : s.c_str();
}

// An empty type name means the kind alone describes the value, so the kind's XML type name stands
// in for it.
std::string typeText(soap::Kind kind, std::string_view type)
{
    return std::string(type.empty() ? soap::xmlTypeName(kind) : type);
}

std::string resultText(const soap::OperationDesc &op)
{
    // Element and Type results both print their type; the suffix is what tells them apart. Type
    // leaves the switch for the plain return at the end.
    switch (op.resultForm) {
    case soap::ResultForm::None: return "none";
    case soap::ResultForm::Element: return typeText(op.resultKind, op.resultType) + "(element)";
    case soap::ResultForm::Type: break;
    }
    return typeText(op.resultKind, op.resultType);
}

const char *dirText(soap::ParamDir d)
{
    switch (d) {
    case soap::ParamDir::In: return "in";
    case soap::ParamDir::InOut: return "inout";
    case soap::ParamDir::Out: return "out";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// What one unit entered, from its marker to the next.
struct UnitRow {
    std::string name;
    // The calls count takes in calls that were not applied; the other counts take applied ones
    // only.
    int interfaces = 0, operations = 0, params = 0, calls = 0, itemNames = 0, entries = 0;
    // Splits the entries count by form. It can add up to less than entries, since a call that
    // carries no type is counted there but not here.
    std::map<soap::TypeForm, int> forms;
};

// Cuts the call log into one row per marker. A marker holds the log index of its unit's first
// call, so with markers at 0 and 12 and 30 calls, the first unit owns calls 0 to 11 and the second
// 12 to 29. A unit without calls still gets a row of zeros.
std::vector<UnitRow> unitRows(const std::vector<soap::UnitMarker> &markers,
                              const std::vector<soap::RegistrationCall> &calls)
{
    std::vector<UnitRow> rows;
    for (std::size_t u = 0; u < markers.size(); ++u) {
        UnitRow r;
        r.name = markers[u].unit;
        // The last unit has no following marker and runs to the end of the log.
        const std::size_t end = u + 1 < markers.size() ? markers[u + 1].firstCall : calls.size();
        for (std::size_t i = markers[u].firstCall; i < end && i < calls.size(); ++i) {
            const soap::RegistrationCall &c = calls[i];
            ++r.calls;
            if (!c.applied)
                continue;
            switch (c.op) {
            case soap::RegistrationOp::RegisterInterface:
                ++r.interfaces;
                // The call names only the interface; its methods are counted from the registry as
                // it stands now. An interface not found there adds no operations.
                if (const auto e = soap::InvRegistry().find(c.subject))
                    r.operations += int(e->methods.size());
                break;
            case soap::RegistrationOp::RegisterParamInfo: ++r.params; break;
            case soap::RegistrationOp::RegisterXSClass:
            case soap::RegistrationOp::RegisterXSInfo:
                ++r.entries;
                if (c.type)
                    ++r.forms[c.type->form()];
                break;
            case soap::RegistrationOp::RegisterExternalPropName: ++r.itemNames; break;
            // Other operations show up in the calls column alone.
            default: break;
            }
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

struct MapList {
    std::string name;
    std::vector<VexorBoletoField> entries; // texts copied below
    // One row per map entry, always key, column, JSON name, kind name in that order; run() prints
    // them by index 0 to 3.
    std::vector<std::vector<std::string>> texts;
};

// The boleto field map through the module's read-only export.
std::vector<MapList> readFieldMap(void *lib)
{
    auto read = reinterpret_cast<VexorBoletoFieldMapFn>(dlsym(lib, "VexorBoletoFieldMap"));
    if (!read)
        throw std::runtime_error("the module has no VexorBoletoFieldMap");
    std::vector<MapList> lists;
    // Lists are numbered from 1, the entries inside a list from 0.
    for (int list = 1; list <= VEXOR_BOLETO_FIELD_LISTS; ++list) {
        MapList l;
        VexorBoletoField f{};
        for (int i = 0;; ++i) {
            if (read(list, i, &f) != VEXOR_OK) {
                // A failure on entry 0 means the list cannot be read at all and is raised with the
                // module's own error text. A failure on a later entry just ends the list.
                if (i == 0)
                    throw std::runtime_error("boleto field map list " + std::to_string(list) + ": " +
                                             std::string(reinterpret_cast<VexorLastErrorFn>(
                                                 dlsym(lib, "VexorLastError"))()));
                break;
            }
            l.name = f.list;
            // Copied into strings because the next read fills the same f again.
            l.texts.push_back({f.key, f.column, f.jsonName, f.kindName});
            // Stops at the size the module reports, without a read past the end: a listSize of 3
            // ends after i = 2.
            if (i + 1 >= f.listSize)
                break;
        }
        lists.push_back(std::move(l));
    }
    return lists;
}

int run(const Args &argsIn)
{
    Args args = argsIn;
    const bool summary = takeFlag(args, "--summary");
    noMoreArguments(args);

    // Taken before the module loads, so that units already in the log are left out of the unit
    // table.
    const std::size_t markedBefore = soap::registrationLog().units().size();
    const std::string path = moduleBeside();
    // The module's static initializers run before dlopen returns, so the registries can be read
    // right after it. RTLD_NOW makes an unresolved symbol fail here instead of at a later call,
    // and RTLD_LOCAL means its exports are looked up through this handle.
    void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());

    const auto interfaces = soap::InvRegistry().interfaces();
    const auto types = soap::RemClassRegistry().entries();
    const auto calls = soap::registrationLog().calls();
    const auto allMarkers = soap::registrationLog().units();
    // Only the markers are cut. The call list must stay whole, because firstCall counts from the
    // start of the log.
    const std::vector<soap::UnitMarker> markers(allMarkers.begin() + std::ptrdiff_t(markedBefore), allMarkers.end());
    const auto fieldMap = readFieldMap(lib);

    int operations = 0, params = 0, itemNames = 0;
    for (const auto &i : interfaces)
        for (const auto &m : i.methods) {
            ++operations;
            // Counts the parameters registered for a method, not those its descriptor declares;
            // the listing below shows both.
            params += int(m.params.size());
        }
    std::map<soap::TypeForm, int> perForm;
    std::map<std::string, NsCount> perNs;
    for (const auto &t : types) {
        // These totals come from the registry's entries, while the unit table counts applied calls
        // in the log, so the two are separate tallies.
        ++perForm[t.type.form()];
        itemNames += int(t.memberAttributes.size());
        NsCount &c = perNs[t.ns];
        switch (t.type.form()) {
        case soap::TypeForm::Record: ++c.records; break;
        case soap::TypeForm::Element: ++c.elements; break;
        case soap::TypeForm::Array: ++c.arrays; break;
        case soap::TypeForm::Enumeration: ++c.enums; break;
        default: ++c.other; break;
        }
    }

    // The summary flag drops only this listing; the totals and tables after it are printed either
    // way.
    if (!summary) {
        for (const auto &i : interfaces) {
            std::printf("interface %s %s namespace=%s encoding=%s soapaction=%s options=%u\n", i.name.c_str(),
                        i.guid.c_str(), i.ns.c_str(), i.encoding.empty() ? "(none)" : i.encoding.c_str(),
                        i.soapActionPattern ? i.soapActionPattern->c_str() : "(none)", i.options);
            for (const auto &m : i.methods) {
                const soap::OperationDesc &op = *m.desc;
                std::printf("  operation %s %s flags=%s declared=%zu result=%s\n", m.name.c_str(),
                            m.returnAttributes.empty() ? "-" : m.returnAttributes.c_str(), flagText(m.returnFlags),
                            op.params.size(), resultText(op).c_str());
                // First the parameters from the operation's descriptor on one line, then one line
                // for each parameter registered on the method.
                std::string declares = "    declares";
                for (std::size_t p = 0; p < op.params.size(); ++p) {
                    const soap::ParamDesc &d = op.params[p];
                    declares += p ? ", " : " ";
                    declares += std::string(d.name) + " " + typeText(d.kind, d.type) + " " + dirText(d.dir);
                }
                std::printf("%s\n", declares.c_str());
                for (const auto &p : m.params)
                    std::printf("    param %s %s flags=%s\n", p.name.c_str(),
                                p.attributes.empty() ? "-" : p.attributes.c_str(), flagText(p.flags));
            }
        }
        for (const auto &t : types) {
            std::printf("%s %s {%s} %s\n", std::string(soap::formName(t.type.form())).c_str(),
                        std::string(t.type.contractName()).c_str(), t.ns.c_str(), t.xmlName().c_str());
            for (const auto &[member, text] : t.memberAttributes)
                std::printf("  member %s %s\n", member.c_str(), text.c_str());
        }
        for (const MapList &l : fieldMap)
            for (std::size_t i = 0; i < l.texts.size(); ++i)
                std::printf("map %s[%zu] key=\"%s\" column=\"%s\" json=\"%s\" kind=%s\n", l.name.c_str(), i,
                            l.texts[i][0].c_str(), l.texts[i][1].c_str(), l.texts[i][2].c_str(),
                            l.texts[i][3].c_str());
        std::printf("\n");
    }

    std::printf("interfaces %zu, operations %d, parameter registrations %d\n", interfaces.size(), operations,
                params);
    std::printf("records %d, element types %d, arrays %d, array element forms %d, enumerations %d, scalar types %d, "
                "item names %d\n",
                perForm[soap::TypeForm::Record], perForm[soap::TypeForm::Element], perForm[soap::TypeForm::Array],
                perForm[soap::TypeForm::ArrayElement], perForm[soap::TypeForm::Enumeration],
                perForm[soap::TypeForm::Scalar], itemNames);
    std::printf("type entries %zu, registration calls %zu\n", types.size(), soap::registrationLog().size());

    // The column widths and order must match the row format in the loop below; "forms" is the
    // array element count.
    std::printf("\n%-26s %10s %10s %6s %5s %7s %8s %6s %5s %5s %7s %5s %7s\n", "unit (load order)", "interfaces",
                "operations", "params", "calls", "records", "elements", "arrays", "forms", "enums", "scalars",
                "items", "entries");
    for (const UnitRow &r : unitRows(markers, calls)) {
        // The row is const, so a form it lacks is looked up with find and shown as 0, where
        // operator[] would need to insert it.
        auto f = [&](soap::TypeForm form) {
            auto it = r.forms.find(form);
            return it == r.forms.end() ? 0 : it->second;
        };
        std::printf("%-26s %10d %10d %6d %5d %7d %8d %6d %5d %5d %7d %5d %7d\n", r.name.c_str(), r.interfaces,
                    r.operations, r.params, r.calls, f(soap::TypeForm::Record), f(soap::TypeForm::Element),
                    f(soap::TypeForm::Array), f(soap::TypeForm::ArrayElement), f(soap::TypeForm::Enumeration),
                    f(soap::TypeForm::Scalar), r.itemNames, r.entries);
    }

    std::string mapLine = "boleto field map:";
    std::size_t mapEntries = 0;
    for (std::size_t i = 0; i < fieldMap.size(); ++i) {
        // Builds text such as "boleto field map: A 12, B 5", followed by "(17 entries)" when
        // printed.
        mapLine += (i ? ", " : " ") + fieldMap[i].name + " " + std::to_string(fieldMap[i].texts.size());
        mapEntries += fieldMap[i].texts.size();
    }
    std::printf("\n%s (%zu entries)\n", mapLine.c_str(), mapEntries);

    std::printf("\n%-90s %7s %8s %6s %5s %5s\n", "namespace", "records", "elements", "arrays", "enums", "other");
    // The map is ordered by key, so namespaces come out sorted by name, not in load order.
    for (const auto &[ns, c] : perNs)
        std::printf("%-90s %7d %8d %6d %5d %5d\n", ns.c_str(), c.records, c.elements, c.arrays, c.enums, c.other);
    return 0;
}

const HostCommand kContracts("contracts",
                             "contracts [--summary]   list the SOAP registries and the boleto field map the module "
                             "fills at load",
                             run);

} // namespace

} // namespace vexor::host
