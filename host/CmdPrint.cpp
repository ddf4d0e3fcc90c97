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
// and written as text and PDF to temporary files beside their targets, the
// transaction commits, and only then are both files renamed into place. Any
// failure before the commit rolls the transaction back (lot stamps, key
// list) and removes the temporary files.
// --today fixes the day the documents print: the module's clock and the host
// database's SYSDATE move to it together.
//
// Exit codes: 0 printed; 1 the module failed (its message on standard
// error) or the command could not run; 2 bad arguments (a screen file's
// mistakes and a name that is not a print export included); 3 the module
// aborted after showing its own message (nothing to print). Texts the
// printers refused (#09) are listed on standard error; the document is
// written all the same.
#include "host/CertificateScreen.h"
#include "host/Command.h"
#include "host/ModuleLoader.h"
#include "host/ScreenFile.h"
#include "host/StandAloneScreen.h"

#include "platform/db/Connection.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/PageModel.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/ui/SysUtils.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QDate>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vexor::host {

namespace {

// At least the widest start column of the documents (154) plus its text.
constexpr int kJobColumns = 160;

std::vector<qint64> parseOrders(const std::string &text)
{
    std::vector<qint64> orders;
    for (const QString &part : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw UsageError("--orders: '" + part.toStdString() + "' is not an order number");
        orders.push_back(v);
    }
    if (orders.empty())
        throw UsageError("--orders: no order given");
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
        throw UsageError(name + ": '" + v + "' is not a whole number");
    return n;
}

// One output file, written under a temporary name in its target's folder
// and renamed over the target only when the print is committed; dropped
// (the temporary file removed) otherwise.
class StagedFile {
public:
    explicit StagedFile(const std::string &target) : m_target(QString::fromStdString(target))
    {
        if (QFileInfo(m_target).isDir())
            fail(QStringLiteral("it is a folder"));
        const QFileInfo info(m_target);
        m_file.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        m_file.setAutoRemove(true);
        if (!m_file.open())
            fail(m_file.errorString());
    }

    QIODevice *device() { return &m_file; }

    void finishWriting()
    {
        if (!m_file.flush())
            fail(m_file.errorString());
        m_file.close();
        // Made as the target would be: 0666 less the umask (a temporary file starts private).
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(m_file.fileName()).constData(), 0666 & ~mask);
    }

    // rename(2) replaces an existing target in one step.
    void moveIntoPlace()
    {
        const QByteArray from = QFile::encodeName(m_file.fileName());
        if (std::rename(from.constData(), QFile::encodeName(m_target).constData()) != 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        m_file.setAutoRemove(false);
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(m_target, why).toStdString());
    }

    QString m_target;
    QTemporaryFile m_file;
};

int print(const Args &arguments)
{
    Args args = arguments;
    ScreenSetup setup;
    const std::string dir = takeOption(args, "--db", defaultDbDir());
    const std::string screenPath = takeOption(args, "--screen");
    const std::string orders = takeOption(args, "--orders");
    if (!orders.empty())
        setup.orders = parseOrders(orders);
    setup.number = intOption(args, "--number");
    setup.kind = intOption(args, "--kind");
    if (setup.kind && (*setup.kind < 0 || *setup.kind > 2))
        throw UsageError("--kind must be 0, 1 or 2");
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
    if (QFileInfo(QString::fromStdString(txt)).absoluteFilePath() == QFileInfo(QString::fromStdString(pdf)).absoluteFilePath())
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
            StagedFile text(txt), document(pdf);
            if (text.device()->write(textprint::PageGrid::transcript(model).toUtf8()) < 0)
                throw std::runtime_error("cannot write " + txt + ": " + text.device()->errorString().toStdString());
            text.finishWriting();
            QString error;
            if (!textprint::PdfRenderer::write(model, document.device(), &error))
                throw std::runtime_error("cannot write " + pdf + ": " + error.toStdString());
            document.finishWriting();

            connection.Commit();
            text.moveIntoPlace();
            document.moveIntoPlace();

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
