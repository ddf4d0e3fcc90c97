// vexor-host contracts: the unit rows in load order, the boleto map line,
// the interfaces with the namespaces built from the three address settings,
// and the listing's declared parameters, results and map entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The result of one run of the host program. status holds what pclose returns, a wait status and
// not a plain exit code; 0 still means a normal exit with code 0. The initial -1 stays when the
// pipe cannot be opened, so the tests' check for 0 fails then too.
struct CommandRun {
    int status = -1;
    std::string out;
};

// Runs the contracts command through the shell and collects all it prints. args goes into the
// command line unquoted, so it may hold several options or be empty.
CommandRun runContracts(const char *args)
{
    // The child process inherits these settings, so they must be set before popen. Each is untidy
    // in its own way: blanks around the text and a closing slash, a doubled closing slash, and a
    // path with a closing slash. The listing test checks what becomes of them. The final 1
    // overwrites values already in the environment.
    setenv("VEXOR_TRIP_MONITORING_URL", " http://trips.test:8080/ ", 1);
    setenv("VEXOR_TRACEABILITY_URL", "https://trace.test/ws//", 1);
    setenv("VEXOR_PAYMENT_URL", "https://pay.test/Transacional/", 1);
    CommandRun r;
    // Error output is merged into the same pipe, so a failed run shows its message through the
    // r.out printed by the assertions.
    const std::string cmd = std::string(VEXOR_HOST_BINARY) + " contracts " + args + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    std::size_t n;
    // Reads to the end before pclose, since a child still writing would otherwise block on a full
    // pipe or lose its reader. fread adds no terminator, so exactly n bytes are appended.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// Keeps the order of the text, which lets the tests compare positions as well as contents. The
// prefix counts only at the start of a line: searching backwards from position 0 can match nowhere
// else.
Strings linesStartingWith(const std::string &text, const std::string &prefix)
{
    Strings out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

// The words of a whitespace-separated line.
Strings words(const std::string &line)
{
    std::istringstream in(line);
    Strings w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

// Finds the table by its header, takes the rows up to the first blank line and splits them on
// blanks. Unit order is compared as a whole, and the figures are checked for three of the units.
TEST(ContractsCommand, SummaryShowsEveryUnitInLoadOrderAndTheFieldMap)
{
    const CommandRun r = runContracts("--summary");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::size_t header = r.out.find("unit (load order)");
    ASSERT_NE(header, std::string::npos) << r.out;
    std::istringstream in(r.out.substr(header));
    std::string line;
    // Drops the header line itself, which would otherwise be taken for the first unit.
    std::getline(in, line);
    Strings units;
    std::vector<Strings> rows;
    while (std::getline(in, line) && !line.empty()) {
        rows.push_back(words(line));
        // Only the first word is kept as the unit name, so the field map's row appears in the
        // expected list as plain "boleto".
        units.push_back(rows.back()[0]);
    }
    const Strings expected = {"SiviraFullWebService", "LeitorCarnesWS", "IVelqorCep", "ICargas", "INFe", "ICTe", "IMDFe",
                        "InvoiceCareServicesSoap", "IVelqor", "VisiLog_Rotas_PRO_WSSoap", "WSTransacional",
                        "boleto", "ATMWebSvrPortType"};
    EXPECT_EQ(units, expected);
    for (const Strings &row : rows) {
        // Word 0 is the unit name, so the figures start at index 1: row[2] is operations and
        // row[12] is entries.
        if (row[0] == "ICargas") {
            // interfaces operations params calls records elements arrays forms enums scalars items entries
            EXPECT_EQ(row[2], "101");
            EXPECT_EQ(row[3], "187");
            EXPECT_EQ(row[5], "234");
            EXPECT_EQ(row[7], "89");
            EXPECT_EQ(row[9], "91");
            EXPECT_EQ(row[11], "117");
            EXPECT_EQ(row[12], "648");
        }
        if (row[0] == "SiviraFullWebService") {
            // The range covers words 1 and 2, interfaces and operations. The extra parentheses
            // keep the commas inside the braces from splitting the macro's arguments.
            EXPECT_EQ((Strings(row.begin() + 1, row.begin() + 3)), (Strings{"3", "49"}));
            EXPECT_EQ(row.back(), "51");
        }
        if (row[0] == "boleto") {
            // This unit's name takes up three words, so its figures start at index 3 instead of 1.
            EXPECT_EQ(row[3], "0"); // "boleto field map": no interface, no call
            EXPECT_EQ(row[7], "0");
        }
    }
    EXPECT_NE(r.out.find("\nboleto field map: CamposTitulo 58, CamposImpressao 1, CamposCedente 11, CamposConta 10, "
                         "CamposConvenio 15 (95 entries)\n"),
              std::string::npos)
        << r.out;
    // The leading line break ties the match to the start of a line, so the word may still appear
    // in the table header.
    EXPECT_EQ(r.out.find("\ninterface "), std::string::npos); // no listing
}

// Runs the command without options, which adds the listing, and checks it from three sides:
// interface lines as whole lines, operations as blocks of neighbouring lines, and map entries by
// position.
TEST(ContractsCommand, ListingGivesInterfacesOperationsAndMapEntries)
{
    const CommandRun r = runContracts("");
    ASSERT_EQ(r.status, 0) << r.out;
    const Strings interfaces = linesStartingWith(r.out, "interface ");
    Strings names;
    for (const auto &l : interfaces)
        names.push_back(words(l)[1]);
    // Follows the unit order of the summary, but with 14 names for 13 units: SiviraFullWebService
    // contributes three interfaces and the field map none.
    const Strings expected = {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                        "LeitorCarnesWS", "IVelqorCep", "ICargas", "INFe", "ICTe", "IMDFe",
                        "InvoiceCareServicesSoap", "IVelqor", "VisiLog_Rotas_PRO_WSSoap", "WSTransacional",
                        "ATMWebSvrPortType"};
    EXPECT_EQ(names, expected);

    // The first setting loses its blanks and closing slash before the service path is added, so no
    // doubled slash appears. The second keeps one of its two closing slashes, and the third loses
    // its only one. Interfaces with fixed namespaces stand among them for comparison.
    const char *const settings[] = {
        "interface SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99} "
        "namespace=http://trips.test:8080/sivirafull/Service.asmx encoding=utf-8 "
        "soapaction=http://trips.test:8080/sivirafull/Service.asmx/%operationName% options=1",
        "interface SiviraFullWebServiceHttpGet {B967EE7D-5068-8102-A688-E873E4CF59D9} "
        "namespace=http://trips.test:8080/sivirafull/Service.asmx encoding=utf-8 soapaction= options=0",
        "interface LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD} namespace=https://trace.test/ws/ "
        "encoding=UTF-8 soapaction= options=1",
        "interface IVelqorCep {FBC15975-7967-BAC4-3087-4AD43087F34B} namespace=urn:U_Velqor-IVelqorCep "
        "encoding=utf-8 soapaction=urn:U_Velqor-IVelqorCep#%operationName% options=0",
        "interface InvoiceCareServicesSoap {FD8528D2-28B5-6B58-DB7B-2B480F856475} namespace=http://tempuri.org/ "
        "encoding=utf-8 soapaction=http://tempuri.org/%operationName% options=1",
        "interface WSTransacional {A6A849BF-5D18-B19D-674A-39B261FB9539} namespace=https://pay.test/Transacional "
        "encoding=(none) soapaction= options=1",
        "interface ATMWebSvrPortType {7B838219-78E4-EEC2-9CDB-E58C0CBE8435} namespace=urn:ATMWebSvr "
        "encoding=ISO-8859-1 soapaction=urn:ATMWebSvr#%operationName% options=0",
    };
    // Compares complete lines, so any additional text at the end of an interface line fails too.
    for (const char *s : settings)
        EXPECT_NE(std::find(interfaces.begin(), interfaces.end(), s), interfaces.end()) << s;

    // Each block is searched as one piece of text, so its lines must follow each other directly
    // and in this order. The declared figure counts out and inout parameters but not the result:
    // AS_ApplyUpdates has 5 with its ErrorCount, while execute has 1 although a param line for
    // return follows. With no parameters the declares line is still printed, but empty.
    for (const char *block : {
             "  operation GravarLog - flags=- declared=4 result=none\n"
             "    declares Login string in, Senha string in, Texto string in, Arquivo string in\n",
             "  operation RetornarNFsEntregues - flags=- declared=5 result=ArrayOfNotaEntregue(element)\n"
             "    declares Login string in, Senha string in, CNPJEmissor string in, viagemFechadas string in, "
             "periodoHoras string in\n",
             "  operation AS_ApplyUpdates - flags=- declared=5 result=anyType\n"
             "    declares ProviderName string in, Delta anyType in, MaxErrors int in, OwnerData anyType inout, "
             "ErrorCount int out\n",
             "  operation execute [ReturnName=\"return\"] flags=optional,unqualified declared=1 result=responseTO\n"
             "    declares arg0 requestTO in\n"
             "    param arg0 - flags=unqualified\n"
             "    param return [ArrayItemName=\"fields\"] flags=unqualified\n",
             "  operation BuscarCargasPorTransportador [ReturnName=\"BuscarCargasPorTransportadorResult\"] "
             "flags=optional,nillable declared=0 result=RetornoOfArrayOfCargaVQbIXuKl\n"
             "    declares\n",
         })
        EXPECT_NE(r.out.find(block), std::string::npos) << block;

    const Strings map = linesStartingWith(r.out, "map ");
    // An ASSERT, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(map.size(), 95u);
    EXPECT_EQ(map[0], "map CamposTitulo[0] key=\"LOCAL_PAGAMENTO\" column=\"LOCAL_PAGAMENTO\" "
                      "json=\"TituloLocalPagamento\" kind=tpString");
    EXPECT_EQ(map[22], "map CamposTitulo[22] key=\"VALOR\" column=\"VALOR\" json=\"TituloValor\" kind=tpMoney");
    // Positions run on across the lists: 58 is the first line after CamposTitulo's 58 entries, and
    // 94 is 58 + 1 + 11 + 10 + 14, the last entry of the fifth list.
    EXPECT_EQ(map[58], "map CamposImpressao[0] key=\"TIPO_IMPRESSAO_PLUGBOLETO\" "
                       "column=\"TIPO_IMPRESSAO_PLUGBOLETO\" json=\"TipoImpressao\" kind=tpInteger");
    EXPECT_EQ(map[94], "map CamposConvenio[14] key=\"ConvenioNossoNumeroBanco\" column=\"\" json=\"\" "
                       "kind=tpBoolean");
    // The map comes after the types.
    EXPECT_LT(r.out.rfind("\nrecord "), r.out.find("\nmap "));
}

} // namespace
