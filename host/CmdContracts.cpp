// vexor-host contracts [--summary]: loads the module the way the ERP does and
// prints what its contract units entered into the SOAP registries.
#include "host/Command.h"
#include "platform/soap/Registries.h"
#include "platform/soap/TypeRef.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace vexor::host {

namespace {

std::string moduleBeside()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot read /proc/self/exe");
    std::string exe(buf, std::size_t(n));
    return exe.substr(0, exe.rfind('/') + 1) + "libvexormodule.so";
}

struct NsCount {
    int records = 0, elements = 0, arrays = 0, enums = 0, other = 0;
};

const char *flagText(unsigned flags)
{
    static const char *const kNames[] = {"optional", "unbounded", "nillable", "unqualified", "attribute", "text",
                                         "", "ref"};
    static std::string s;
    s.clear();
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1u << bit)) {
            if (!s.empty())
                s += ",";
            s += kNames[bit];
        }
    return s.empty() ? "-" : s.c_str();
}

int run(const Args &argsIn)
{
    Args args = argsIn;
    const bool summary = takeFlag(args, "--summary");
    noMoreArguments(args);

    const std::string path = moduleBeside();
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());

    const auto interfaces = soap::InvRegistry().interfaces();
    const auto types = soap::RemClassRegistry().entries();

    int operations = 0, params = 0, itemNames = 0;
    for (const auto &i : interfaces)
        for (const auto &m : i.methods) {
            ++operations;
            params += int(m.params.size());
        }
    std::map<soap::TypeForm, int> perForm;
    std::map<std::string, NsCount> perNs;
    for (const auto &t : types) {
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

    if (!summary) {
        for (const auto &i : interfaces) {
            std::printf("interface %s %s namespace=%s encoding=%s soapaction=%s options=%u\n", i.name.c_str(),
                        i.guid.c_str(), i.ns.c_str(), i.encoding.c_str(),
                        i.soapActionPattern ? i.soapActionPattern->c_str() : "(none)", i.options);
            for (const auto &m : i.methods) {
                std::printf("  operation %s %s flags=%s\n", m.name.c_str(),
                            m.returnAttributes.empty() ? "-" : m.returnAttributes.c_str(), flagText(m.returnFlags));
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
    std::printf("\n%-90s %7s %8s %6s %5s %5s\n", "namespace", "records", "elements", "arrays", "enums", "other");
    for (const auto &[ns, c] : perNs)
        std::printf("%-90s %7d %8d %6d %5d %5d\n", ns.c_str(), c.records, c.elements, c.arrays, c.enums, c.other);
    return 0;
}

const HostCommand kContracts("contracts", "contracts [--summary]   list the SOAP registries the module fills at load",
                             run);

} // namespace

} // namespace vexor::host
