/*
 * Runs one demo per call and prints what came back. runDemo takes the first argument as the demo's
 * name and hands the rest to that demo's function; the ones here read them through parse and
 * number, and a bad argument ends in a thrown db::Error. Look-ups go to the application's shared
 * dialogs, which are reused and not freed here, while screens are created for the call, shown
 * modally and freed after their fields are read. Values pass through valueText so that one value
 * stays on one line, and out writes each line at once.
 */
#include "frame/demo/Demo.h"

#include "frame/demo/BrowseDemo.h"
#include "frame/demo/DemoScreens.h"
#include "frame/demo/ReportDemo.h"
#include "frame/screens/TF_PesquisaGlobal.h"
#include "frame/screens/TF_PesquisaGlobal2.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "frame/screens/TF_PesquisaGlobalXE.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/DialogService.h"

#include <cstdio>
#include <iterator>

namespace vexor::frame {

namespace {

[[noreturn]] void bad(const QString &what)
{
    throw db::Error(QStringLiteral("demo: %1").arg(what));
}

// Writes ten decimals and then strips what carries nothing: 12.5 becomes "12.5000000000" and then
// "12.5", while 100 becomes "100." and loses its point as well. Zeros left of the point are kept
// because the loop stops at the point. A size below 0.00000000005 comes out as zero.
QString numberText(double v)
{
    QString s = QString::number(v, 'f', 10);
    while (s.contains(QLatin1Char('.')) && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// As `vexor-host sql` prints values.
QString valueText(const db::Variant &v)
{
    // Empty and Null share one mark, so the output does not tell them apart. The numeric types go
    // through one double format, so an integer 5 and a currency 5.00 both print "5".
    switch (v.type()) {
    case db::VarType::Empty:
    case db::VarType::Null:
        return QStringLiteral("\\N");
    case db::VarType::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case db::VarType::Integer:
    case db::VarType::Int64:
    case db::VarType::Double:
    case db::VarType::Currency:
        return numberText(v.toDouble());
    default: {
        QString s = v.toString();
        // The backslash must be doubled before the others are replaced, or the ones they add would
        // be doubled too. It also keeps a text that really holds \N apart from the Null mark: it
        // prints as \\N.
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        return s;
    }
    }
}

void out(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Redirected output is buffered in blocks, so without the flush a reader on a pipe could wait
    // for these lines until the program ends.
    std::fflush(stdout);
}

// The outcome of parse. The keys of values keep their dashes, as in "--result", and an option
// given twice keeps its last value.
struct Options {
    QStringList positional;
    QMap<QString, QString> values;
    QStringList flags;
};

// Sorts arguments by the two lists of known options; the rest are positional in the order given.
// Only a double dash marks an option, so "-5" counts as positional.
Options parse(const QStringList &args, const QStringList &withValue, const QStringList &flags)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (withValue.contains(a)) {
            if (i + 1 >= args.size())
                bad(QStringLiteral("option %1 needs a value").arg(a));
            // Takes the next argument as the value whatever it looks like, and steps past it:
            // "--order --single" gives an order of "--single" and sets no flag.
            o.values[a] = args[++i];
        } else if (flags.contains(a)) {
            o.flags << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            bad(QStringLiteral("unknown option %1").arg(a));
        } else {
            o.positional << a;
        }
    }
    return o;
}

// Returns def as it is when the option was not given. A given value must be a whole number of zero
// or more that fits an int; "abc" and "-1" raise an error quoting the text. The name must be among
// the value options passed to parse, or it is never found here.
int number(const Options &o, const QString &name, int def)
{
    if (!o.values.contains(name))
        return def;
    bool ok = false;
    const int n = o.values[name].toInt(&ok);
    if (!ok || n < 0)
        bad(QStringLiteral("%1 takes a number, not '%2'").arg(name, o.values[name]));
    return n;
}

// Reads the options common to the dialogs first, then lets each branch refuse those its dialog
// cannot honour, so that an option is reported and not silently dropped. Dialog 1 prints for
// itself and returns; the others leave their value for the last line.
void search(const QStringList &args)
{
    const Options o = parse(args, {QStringLiteral("--dialog"), QStringLiteral("--result"), QStringLiteral("--field"),
                                   QStringLiteral("--operator"), QStringLiteral("--order")},
                            {QStringLiteral("--single")});
    if (o.positional.size() != 1)
        bad(QStringLiteral("search takes one statement"));
    const QString statement = o.positional.front();
    const QString dialog = o.values.value(QStringLiteral("--dialog"), QStringLiteral("5"));
    const int result = number(o, QStringLiteral("--result"), 1);
    const int field = number(o, QStringLiteral("--field"), 1);
    const pgStyle style = o.flags.contains(QStringLiteral("--single")) ? pgSingle : pgWordSearch;
    const QString order = o.values.value(QStringLiteral("--order"));
    db::Variant value;
    // Both dialogs are driven through a TF_PesquisaGlobal5 pointer, so one Open call serves them.
    // "XE" matches in any case.
    if (dialog == QLatin1String("5") || dialog.compare(QLatin1String("XE"), Qt::CaseInsensitive) == 0) {
        // Operator numbers count within a dialog's own list, which is why the default is 3 here
        // and 1 for dialog 2.
        const int op = number(o, QStringLiteral("--operator"), 3);
        TF_PesquisaGlobal5 *d = dialog == QLatin1String("5") ? F_PesquisaGlobal5 : F_PesquisaGlobalXE;
        if (!d)
            bad(QStringLiteral("the search dialog is not loaded"));
        value = d->Open(statement, result, field, op, style, order);
    } else if (dialog == QLatin1String("2")) {
        if (!order.isEmpty())
            bad(QStringLiteral("dialog 2 has no order field"));
        value = F_PesquisaGlobal2->Open(statement, result, field, number(o, QStringLiteral("--operator"), 1), style);
    } else if (dialog == QLatin1String("1")) {
        if (!order.isEmpty() || o.values.contains(QStringLiteral("--field")) ||
            o.values.contains(QStringLiteral("--operator")))
            bad(QStringLiteral("dialog 1 takes only --result and --single"));
        TF_PesquisaGlobal *d = F_PesquisaGlobal;
        // This dialog takes no statement in Open, so its own query is filled beforehand. The
        // dialog is shared and may hold the rows of an earlier look-up, hence the Close before the
        // text changes.
        d->Query->Close();
        d->Query->SQL.setText(statement);
        d->ResultField = result;
        d->WordSearch = style == pgWordSearch;
        value = d->Open();
        out(QStringLiteral("result: ") + valueText(value));
        QStringList all;
        // GetResults gives no count, so columns are read from 1 upwards until it raises db::Error,
        // which is the normal end of the loop. If the first call raises, the list stays empty and
        // no "results:" line is printed.
        try {
            for (int i = 1;; ++i)
                all << valueText(d->GetResults(i));
        } catch (const db::Error &) {
        }
        if (!all.isEmpty())
            out(QStringLiteral("results: ") + all.join(QStringLiteral(" | ")));
        return;
    } else {
        bad(QStringLiteral("--dialog takes 5, 2, XE or 1, not '%1'").arg(dialog));
    }
    out(QStringLiteral("result: ") + valueText(value));
}

// Descriptions as the accounting check writes them: several lines, one
// with an empty line between the finding and what to do.
constexpr const char *kPendingDescriptions[] = {
    "Conta contábil não informada para o produto do item %1 da nota fiscal de saída, operação de venda "
    "interestadual de carne bovina congelada.\r\n\r\nCadastre a conta de receita do produto e reprocesse o "
    "lançamento.",
    "Centro de custo inativo no período do lançamento do item %1; o lançamento contábil de saída não foi gerado e "
    "permanece pendente até que o centro de custo seja reativado ou substituído na regra de contabilização.",
    "Histórico padrão ausente para a espécie do documento (item %1).\r\nVerifique a regra contábil da operação.",
};

// Cycles through the texts for i from 1 upwards: with three texts, i = 4 gives index (4 - 1) % 3 =
// 0, the first text again, now naming item 4.
QString pendingDescription(int i)
{
    constexpr int n = int(std::size(kPendingDescriptions));
    return QString::fromUtf8(kPendingDescriptions[(i - 1) % n]).arg(i);
}

void error(const QStringList &args)
{
    const Options o = parse(args, {QStringLiteral("--pending"), QStringLiteral("--sql")}, {});
    const QString sql = o.values.value(QStringLiteral("--sql"));
    // Exactly one of message and --sql must be given. With neither, both sides of the first test
    // are true; with --sql and one message both are false; either way they are equal and it fails.
    // --sql with two messages slips past that test and is caught by the second. An empty --sql
    // counts as not given.
    if (sql.isEmpty() == (o.positional.size() != 1) || o.positional.size() > 1)
        bad(QStringLiteral("error takes one message or --sql STATEMENT"));
    const int pending = number(o, QStringLiteral("--pending"), 0);
    // The inconsistencies are recorded before the error is raised, so they already exist when the
    // handler takes it. Each has a query of its own; the first carries key 9001 and document "NF
    // 4501".
    for (int i = 1; i <= pending; ++i) {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("BEGIN VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA("
                                 ":EMPRESA, SYSDATE, :CHAVE, :ESPECIE, :DOCUMENTO, :MENSAGEM); END;"));
        q.ParamByName(QStringLiteral("EMPRESA"))->setAsFloat(1);
        q.ParamByName(QStringLiteral("CHAVE"))->setAsFloat(9000 + i);
        q.ParamByName(QStringLiteral("ESPECIE"))->setAsString(QStringLiteral("NOTA FISCAL SAIDA"));
        q.ParamByName(QStringLiteral("DOCUMENTO"))->setAsString(QStringLiteral("NF %1").arg(4500 + i));
        q.ParamByName(QStringLiteral("MENSAGEM"))->setAsString(pendingDescription(i));
        q.ExecSQL();
    }
    // As a screen's handler: the error goes to the application's handler.
    QObject sender;
    sender.setObjectName(QStringLiteral("DemoHandler"));
    // The message or the failing statement must throw inside this call, since only then does Guard
    // see the error. The line after ExecSQL is reached only when the statement succeeds.
    ui::Application::instance().Guard(&sender, [&] {
        if (sql.isEmpty())
            throw db::Error(o.positional.front());
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(sql);
        q.ExecSQL();
        out(QStringLiteral("sql: the statement ran without error"));
    });
}

// Creates the form, shows it and leaves it alive in keep, so that the caller can still read its
// fields; the caller then frees it. If showing throws, the form is freed here and keep is null
// before the error goes on.
template <class T>
int showDemo(T *&keep)
{
    keep = ui::Create<T>();
    int result = ui::mrCancel;
    try {
        result = keep->ShowModal();
    } catch (...) {
        ui::FreeAndNil(keep);
        throw;
    }
    return result;
}

void screen(const QStringList &args)
{
    // browse has options of its own, so it is picked out before the check that allows only a
    // single argument.
    if (!args.isEmpty() && args.front() == QLatin1String("browse"))
        return runBrowseDemo(args.mid(1));
    if (args.size() != 1)
        bad(QStringLiteral("screen takes single, consult, filter5 or report"));
    const QString which = args.front();
    if (which == QLatin1String("single")) {
        TF_DemoSingle *f = nullptr;
        showDemo(f);
        ui::FreeAndNil(f);
    } else if (which == QLatin1String("consult")) {
        TF_DemoConsult *f = nullptr;
        showDemo(f);
        ui::FreeAndNil(f);
    } else if (which == QLatin1String("report")) {
        runReportScreenDemo();
    } else if (which == QLatin1String("filter5")) {
        TF_DemoFilter *f = nullptr;
        const int r = showDemo(f);
        out(QStringLiteral("result: ") + (r == ui::mrOk ? QStringLiteral("OK") : QStringLiteral("Cancel")));
        // Read before the form is freed, and printed after Cancel as well as OK. The names must
        // match the fields TF_DemoFilter defines for MTable.
        for (const char *name : {"NOME", "CIDADE"})
            out(QString::fromLatin1(name) + QLatin1Char('=') +
                valueText(f->MTable->FieldByName(QString::fromLatin1(name))->Value()));
        ui::FreeAndNil(f);
    } else {
        bad(QStringLiteral("unknown screen '%1'").arg(which));
    }
}

} // namespace

void runDemo(const QStringList &args)
{
    // front() needs a list with something in it, so the empty case is refused first.
    if (args.isEmpty())
        bad(QStringLiteral("nothing to show"));
    const QString what = args.front();
    const QStringList rest = args.mid(1);
    if (what == QLatin1String("search"))
        search(rest);
    else if (what == QLatin1String("error"))
        error(rest);
    else if (what == QLatin1String("screen"))
        screen(rest);
    else if (what == QLatin1String("filter"))
        runFilterDemo(rest);
    else if (what == QLatin1String("listing"))
        runListingDemo(rest);
    else if (what == QLatin1String("export"))
        runExportDemo(rest);
    else
        bad(QStringLiteral("unknown demo '%1'").arg(what));
}

} // namespace vexor::frame
