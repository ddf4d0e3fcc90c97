// vexor-host print EXPORT [--db DIR] [--screen FILE] [--orders N,...] [--number N]
//                        [--kind 0|1|2] --txt OUT --pdf OUT
// Prints one document the way the ERP does: fills its certificate-inspection
// screen (CertificateScreen.h), opens the print job, starts a transaction,
// calls the module's print export, commits on success and rolls back
// otherwise, and writes the job as text and as PDF.
//
// Exit codes: 0 printed; 1 the module failed (its message on standard
// error) or the command could not run; 2 bad arguments; 3 the module
// aborted after showing its own message (nothing to print). Nothing is
// written on 1 or 3. Texts the printers refused (#09) are listed on
// standard error; the document is written all the same.
#include "host/CertificateScreen.h"
#include "host/Command.h"
#include "host/ModuleLoader.h"
#include "host/ScreenFile.h"

#include "platform/db/Connection.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "platform/textprint/PdfRenderer.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace vexor::host {

namespace {

// At least the widest start column of the documents (150) plus its text.
constexpr int kJobColumns = 160;

std::vector<qint64> parseOrders(const std::string &text)
{
    std::vector<qint64> orders;
    for (const QString &part : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument("--orders: '" + part.toStdString() + "' is not an order number");
        orders.push_back(v);
    }
    if (orders.empty())
        throw std::invalid_argument("--orders: no order given");
    return orders;
}

std::optional<int> intOption(Args &args, const std::string &name)
{
    const std::string v = takeOption(args, name);
    if (v.empty())
        return std::nullopt;
    bool ok = false;
    const int n = QString::fromStdString(v).toInt(&ok);
    if (!ok)
        throw std::invalid_argument(name + ": '" + v + "' is not a whole number");
    return n;
}

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()).toStdString());
}

int print(const Args &arguments)
{
    Args args = arguments;
    std::string exportName, dir, screenPath, txt, pdf;
    ScreenSetup setup;
    try {
        dir = takeOption(args, "--db", defaultDbDir());
        screenPath = takeOption(args, "--screen");
        const std::string orders = takeOption(args, "--orders");
        if (!orders.empty())
            setup.orders = parseOrders(orders);
        setup.number = intOption(args, "--number");
        setup.kind = intOption(args, "--kind");
        if (setup.kind && (*setup.kind < 0 || *setup.kind > 2))
            throw std::invalid_argument("--kind must be 0, 1 or 2");
        txt = takeOption(args, "--txt");
        pdf = takeOption(args, "--pdf");
        if (args.size() != 1 || args.front().rfind("--", 0) == 0)
            throw std::invalid_argument(args.empty() ? "the export to call is missing" : "unexpected argument '" + args.back() + "'");
        exportName = args.front();
        if (txt.empty() || pdf.empty())
            throw std::invalid_argument("--txt and --pdf are required");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vexor-host print: %s\n", e.what());
        return 2;
    }

    std::optional<ScreenFile> file;
    if (!screenPath.empty())
        file = ScreenFile::load(QString::fromStdString(screenPath));
    if (file && file->tables.count(QStringLiteral("Q_Relatorio")) && CertificateScreen::replacesRelatorio(exportName)) {
        std::fprintf(stderr,
                     "vexor-host print: screen file, line %d: %s reads Q_Relatorio from the database; "
                     "remove the [Q_Relatorio] section\n",
                     file->lines.at(QStringLiteral("[Q_Relatorio]")), exportName.c_str());
        return 2;
    }
    setup.file = file ? &*file : nullptr;

    HostSession::Options options;
    options.dbDir = dir;
    options.sessionParams = {{QStringLiteral("LANGUAGE"), QStringLiteral("1")}};
    HostSession session(options);
    db::Connection &connection = session.connection();

    int exitCode = 0;
    {
        CertificateScreen host(connection, setup);
        printing::TF_CertificadoInspecao &screen = host.screen();
        int refused = 0;
        for (textprint::TRDprint *p : {screen.RDprint1, screen.RDprint2}) {
            p->TamanhoQteColunas = std::max(p->TamanhoQteColunas, kJobColumns);
            p->OnError = [&refused](textprint::TRDprint &sender, const QString &message) {
                ++refused;
                std::fprintf(stderr, "vexor-host print: %s: %s\n", sender.name().toUtf8().constData(),
                             message.toUtf8().constData());
            };
        }
        screen.printJob().setTitle(QString::fromStdString(exportName));
        screen.printJob().open();

        connection.StartTransaction();
        try {
            session.module().print(exportName.c_str(), &host.variable());
            connection.Commit();
        } catch (const ModuleAborted &) {
            connection.Rollback();
            exitCode = 3;
        } catch (const std::exception &e) {
            if (connection.InTransaction())
                connection.Rollback();
            std::fprintf(stderr, "vexor-host print: %s\n", e.what());
            exitCode = 1;
        }
        screen.printJob().close();

        if (exitCode == 0) {
            const textprint::PageModel model = textprint::PageModel::layout(screen.printJob());
            writeText(QString::fromStdString(txt), textprint::PageGrid::transcript(model));
            QString error;
            if (!textprint::PdfRenderer::write(model, QString::fromStdString(pdf), &error))
                throw std::runtime_error("cannot write " + pdf + ": " + error.toStdString());
            std::printf("%s: %d page(s), document %d, orders", exportName.c_str(), static_cast<int>(model.pages.size()),
                        screen.NumeroCertificado);
            for (qint64 o : host.orders())
                std::printf(" %lld", static_cast<long long>(o));
            std::printf("\n");
            if (refused > 0)
                std::fprintf(stderr, "vexor-host print: %d text(s) refused by the printers\n", refused);
        }
    }
    session.close();
    return exitCode;
}

const HostCommand kPrint(
    "print",
    "print EXPORT [--db DIR] [--screen FILE] [--orders N,...] [--number N] [--kind 0|1|2] --txt OUT --pdf OUT",
    print);

} // namespace

} // namespace vexor::host
