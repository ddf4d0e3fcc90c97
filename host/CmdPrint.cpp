// vexor-host print EXPORT [--db DIR] [--screen FILE] [--orders N,...] [--number N]
//                        [--kind 0|1|2] [--today DD/MM/YYYY] --txt OUT --pdf OUT
// Prints one document the way the ERP does: fills its certificate-inspection
// screen (CertificateScreen.h), or for the two stand-alone exports the
// stand-alone screen (StandAloneScreen.h: typed products, no orders, nothing
// stamped), opens the print job and calls the module's
// print export, all inside one transaction that the key list of the orders
// joins. Only a name of the module's print-export table is called.
//
// A print either completes or leaves nothing behind: the pages are laid out
// and written in full as text and PDF beside their targets and synced to
// disk, then the new files move in over the old ones and the transaction
// commits with the switch-over's marker (OutputFiles.h). A failure at any
// step puts the old targets back, removes the new files and rolls the
// transaction back (lot stamps, key list); a commit that reports an error
// after it landed keeps the new files (exit 1 all the same); a print killed
// part-way is finished or undone by the next command, as its commit decides.
// Outputs inside the database folder, and targets that are not regular
// files, are refused before anything runs.
// --today fixes the day the documents print: the module's clock and the host
// database's SYSDATE move to it together.
//
// Exit codes: 0 printed; 1 the module failed (its message on standard
// error) or the command could not run (an output that cannot be written
// included); 2 bad arguments (a screen file's mistakes, an output inside the
// database folder and a name that is not a print export included); 3 the module
// aborted after showing its own message (nothing to print). Texts the
// printers refused (#09) are listed on standard error; the document is
// written all the same.
#include "host/CertificateScreen.h"
#include "host/Command.h"
#include "host/ModuleLoader.h"
#include "host/OutputFiles.h"
#include "host/ScreenFile.h"
#include "host/StandAloneScreen.h"

#include "platform/db/Connection.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/ui/SysUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QDate>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vexor::host {

namespace {

// At least the widest start column of the documents (154) plus its text.
constexpr int kJobColumns = 160;

int print(const Args &arguments)
{
    Args args = arguments;
    ScreenSetup setup;
    const std::string dir = takeOption(args, "--db", defaultDbDir());
    const std::string screenPath = takeOption(args, "--screen");
    if (const std::optional<std::string> orders = takeValue(args, "--orders"))
        for (long long order : requireNumbers("--orders", *orders))
            setup.orders.push_back(order);
    if (const std::optional<long long> number = takeNumber(args, "--number"))
        setup.number = static_cast<int>(*number);
    if (const std::optional<long long> kind = takeNumber(args, "--kind", kDocumentKind))
        setup.kind = static_cast<int>(*kind);
    std::optional<QDate> today;
    const std::string day = takeOption(args, "--today");
    if (!day.empty()) {
        today = QDate::fromString(QString::fromStdString(day), QStringLiteral("dd/MM/yyyy"));
        if (!today->isValid())
            throw UsageError("--today: '" + day + "' is not a date DD/MM/YYYY");
    }
    const std::string txt = takeOption(args, "--txt");
    const std::string pdf = takeOption(args, "--pdf");
    noUnknownOptions(args);
    if (args.size() != 1)
        throw UsageError(args.empty() ? "the export to call is missing" : "unexpected argument '" + args.back() + "'");
    const std::string exportName = args.front();
    if (txt.empty() || pdf.empty())
        throw UsageError("--txt and --pdf are required");
    refuseUnusableOutput("--txt", txt, dir);
    refuseUnusableOutput("--pdf", pdf, dir);
    if (outputFile(QString::fromStdString(txt)) == outputFile(QString::fromStdString(pdf)))
        throw UsageError("--txt and --pdf name the same file");

    // A screen file's mistakes stop the command before anything runs.
    std::optional<ScreenFile> file;
    try {
        if (!screenPath.empty())
            file = ScreenFile::load(QString::fromStdString(screenPath));
    } catch (const BadScreenInput &e) {
        throw std::invalid_argument(e.what());
    }
    if (file && file->tables.count(QStringLiteral("Q_Relatorio")) && CertificateScreen::replacesRelatorio(exportName))
        throw std::invalid_argument(QStringLiteral("screen file, line %1: %2 reads Q_Relatorio from the database; "
                                                   "remove the [Q_Relatorio] section")
                                        .arg(file->tables.at(QStringLiteral("Q_Relatorio")).line)
                                        .arg(QString::fromStdString(exportName))
                                        .toStdString());
    setup.file = file ? &*file : nullptr;

    HostSession::Options options;
    options.dbDir = dir;
    options.sessionParams = {{QStringLiteral("LANGUAGE"), QStringLiteral("1")}};
    // Any other name than a print export's stops here (NotAPrintExport, exit
    // 2), before the database is touched; so do the order options of a
    // stand-alone document, which prints typed products.
    int hostScreen = 0;
    const bool orderOptions = !setup.orders.empty() || setup.number || setup.kind;
    options.beforeHandOver = [&exportName, &hostScreen, orderOptions](const ModuleLoader &module) {
        hostScreen = module.printExportScreen(exportName.c_str());
        if (hostScreen == VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA) {
            if (orderOptions)
                throw UsageError(exportName + " prints the stand-alone screen's typed products: "
                                              "--orders, --number and --kind do not apply");
        } else if (hostScreen != VEXOR_SCREEN_CERTIFICADO_INSPECAO) {
            throw std::runtime_error(exportName + " takes a screen that vexor-host does not fill (kind " +
                                     std::to_string(hostScreen) + ")");
        }
    };
    HostSession session(options);
    if (today)
        session.setClockOffset(ui::ClockOffsetForDay(*today));
    db::Connection &connection = session.connection();

    int exitCode = 0;
    connection.StartTransaction();
    try {
        // The screen the export takes, by the type of its host variable.
        std::unique_ptr<CertificateScreen> certificate;
        std::unique_ptr<StandAloneScreen> standAlone;
        textprint::PrintJob *job = nullptr;
        std::vector<textprint::TRDprint *> printers;
        void *variable = nullptr;
        if (hostScreen == VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA) {
            standAlone = std::make_unique<StandAloneScreen>(connection, setup.file);
            job = &standAlone->screen().printJob();
            printers = {standAlone->screen().RDprint1};
            variable = &standAlone->variable();
        } else {
            certificate = std::make_unique<CertificateScreen>(connection, setup);
            job = &certificate->screen().printJob();
            printers = {certificate->screen().RDprint1, certificate->screen().RDprint2};
            variable = &certificate->variable();
        }
        int refused = 0;
        for (textprint::TRDprint *p : printers) {
            p->TamanhoQteColunas = std::max(p->TamanhoQteColunas, kJobColumns);
            p->OnError = [&refused](textprint::TRDprint &sender, const QString &message) {
                ++refused;
                std::fprintf(stderr, "vexor-host print: %s: %s\n", sender.name().toUtf8().constData(),
                             message.toUtf8().constData());
            };
        }
        job->setTitle(QString::fromStdString(exportName));
        job->open();
        try {
            session.module().print(exportName.c_str(), variable);
        } catch (const ModuleAborted &) {
            exitCode = 3;
        }
        job->close();

        if (exitCode == 0) {
            const textprint::PageModel model = textprint::PageModel::layout(*job);
            QByteArray document;
            {
                QBuffer buffer(&document);
                buffer.open(QIODevice::WriteOnly);
                QString error;
                if (!textprint::PdfRenderer::write(model, &buffer, &error))
                    throw std::runtime_error("cannot write " + pdf + ": " + error.toStdString());
            }
            const QString folder = QString::fromStdString(dir);
            OutputFiles outputs(folder);
            outputs.add(QString::fromStdString(txt), textprint::PageGrid::transcript(model).toUtf8());
            outputs.add(QString::fromStdString(pdf), document);
            const auto committed = [&connection](const QString &marker) {
                return markerCommitted(connection, marker);
            };
            for (const std::string &left : outputs.publish(
                     [&connection, &folder, &committed](const QString &marker) {
                         writeMarker(connection, folder, marker);
                         connection.Commit([&] { return committed(marker); });
                     },
                     committed))
                std::fprintf(stderr, "vexor-host print: %s\n", left.c_str());

            if (certificate) {
                std::printf("%s: %d page(s), document %d, orders", exportName.c_str(),
                            static_cast<int>(model.pages.size()), certificate->screen().NumeroCertificado);
                for (qint64 o : certificate->orders())
                    std::printf(" %lld", static_cast<long long>(o));
                std::printf("\n");
            } else {
                std::printf("%s: %d page(s), stand-alone document\n", exportName.c_str(),
                            static_cast<int>(model.pages.size()));
            }
            if (refused > 0)
                std::fprintf(stderr, "vexor-host print: %d text(s) refused by the printers\n", refused);
        } else {
            connection.Rollback();
        }
    } catch (...) {
        if (connection.InTransaction()) {
            try {
                connection.Rollback();
            } catch (const std::exception &e) {
                std::fprintf(stderr, "vexor-host print: rollback failed: %s\n", e.what());
            }
        }
        try {
            throw;
        } catch (const BadScreenInput &e) {
            throw std::invalid_argument(e.what());
        }
    }
    session.close();
    return exitCode;
}

const HostCommand kPrint(
    "print",
    "print EXPORT [--db DIR] [--screen FILE] [--orders N,...] [--number N] [--kind 0|1|2] [--today DD/MM/YYYY] "
    "--txt OUT --pdf OUT",
    print);

} // namespace

} // namespace vexor::host
