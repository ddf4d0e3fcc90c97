/*
 * Turns command-line options into a prepared dialog, shown modally, for two demo commands. Both
 * read their options through ler, which refuses unknown names, and their numbers through numero;
 * bad raises the db::Error for what is wrong. The options are checked before a form is created,
 * except that attached files are looked at one by one while the composer is being filled.
 */
#include "proforma/NotifyDemo.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "proforma/TF_Notify.h"
#include "proforma/TF_RProforma.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <memory>

namespace vexor::proforma {

namespace {

[[noreturn]] void bad(const QString &what)
{
    throw db::Error(QStringLiteral("demo: %1").arg(what));
}

struct Opcoes {
    QMap<QString, QStringList> valores;
    // An option given twice keeps both values and this returns the first; one that is missing
    // yields an empty string, which callers take as not given.
    QString um(const QString &nome) const { return valores.value(nome).value(0); }
};

Opcoes ler(const QStringList &args, const QStringList &conhecidas)
{
    Opcoes o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!conhecidas.contains(a))
            bad(QStringLiteral("unknown argument '%1'").arg(a));
        if (i + 1 >= args.size())
            bad(QStringLiteral("%1 needs a value").arg(a));
        // The value is taken as it comes, even when it looks like an option: "--table --attach"
        // makes --attach the table name.
        o.valores[a] << args[++i];
    }
    return o;
}

// Digits, a sign and a point only: QString::toDouble would take "nan" and "inf".
bool idNumero(const QString &texto, double &v)
{
    // Anchored at both ends, so "-3.5" passes while "12a", "1e5" and ".5" do not.
    static const QRegularExpression kDecimal(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    bool ok = false;
    if (kDecimal.match(texto).hasMatch())
        v = texto.toDouble(&ok);
    return ok && std::isfinite(v);
}

double numero(const Opcoes &o, const QString &nome, bool obrigatorio, double padrao = 0)
{
    const QString texto = o.um(nome);
    // Missing and empty are the same here, so a required option given as an empty string is
    // reported as required.
    if (texto.isEmpty()) {
        if (obrigatorio)
            bad(QStringLiteral("%1 is required").arg(nome));
        return padrao;
    }
    double v = 0;
    if (!idNumero(texto, v))
        bad(QStringLiteral("%1 takes a number, not '%2'").arg(nome, texto));
    return v;
}

struct FreeForm {
    void operator()(QObject *f) const { ui::Free(f); }
};

} // namespace

void runNotifyDemo(const QStringList &args)
{
    const Opcoes o = ler(args, {QStringLiteral("--process"), QStringLiteral("--company"), QStringLiteral("--table"),
                                QStringLiteral("--entities"), QStringLiteral("--attach")});
    const double processo = numero(o, QStringLiteral("--process"), true);
    const double empresa = numero(o, QStringLiteral("--company"), true);
    const QString tabela = o.um(QStringLiteral("--table"));
    if (tabela.isEmpty())
        bad(QStringLiteral("--table is required"));
    EntidadeList entidades;
    // Empty parts are dropped: "7,,9" gives two ids, while "," gives none and ends in the error
    // below.
    for (const QString &id : o.um(QStringLiteral("--entities")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        double v = 0;
        if (!idNumero(id.trimmed(), v))
            bad(QStringLiteral("--entities takes ids, not '%1'").arg(id));
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = v;
        e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        entidades.AddObject(id.trimmed(), std::move(e));
    }
    if (entidades.Count() == 0)
        bad(QStringLiteral("--entities is required"));
    const QStringList arquivos = o.valores.value(QStringLiteral("--attach"));

    // The deleter frees the form also when a file check below throws.
    std::unique_ptr<TF_Notify, FreeForm> form(ui::Create<TF_Notify>(nullptr));
    form->gerenciarNotificacoes(tabela, entidades, processo, empresa, !arquivos.isEmpty());
    for (const QString &arquivo : arquivos) {
        const QFileInfo info(arquivo);
        // A directory is refused too. The throw comes before ShowModal, so one wrong path means
        // the composer never appears.
        if (!info.isFile())
            bad(QStringLiteral("--attach: no file '%1'").arg(arquivo));
        TAnexo anexo;
        anexo.nomeArquivo = info.fileName();
        anexo.caminhoArquivo = info.absoluteFilePath();
        anexo.tamanhoArquivo = form->getTamanhoArquivoFormatado(info.absoluteFilePath());
        form->adicionarAnexo(anexo, 0);
    }
    form->ShowModal();
    // Counted by this send itself: other hosts may write the table meanwhile.
    std::printf("outbox: %d rows written\n", form->linhasGravadas());
    // Flushed before the throw below, so the count of rows written is out even when the send
    // failed partway.
    std::fflush(stdout);
    // The dialog showed the failure; the command must not end as if all went out.
    if (!form->falhaEnvio().isEmpty())
        throw db::Error(QStringLiteral("the outbox was not fully written: ") + form->falhaEnvio());
}

void runProformaReportDemo(const QStringList &args)
{
    const Opcoes o = ler(args, {QStringLiteral("--number"), QStringLiteral("--layout")});
    const QString numeroProforma = o.um(QStringLiteral("--number"));
    if (numeroProforma.isEmpty())
        bad(QStringLiteral("--number is required"));
    const double layout = numero(o, QStringLiteral("--layout"), false, 0);
    // With 0.5 and the like refused, the cast to int below loses nothing.
    if (layout != 0 && layout != 1)
        bad(QStringLiteral("--layout takes 0 or 1"));

    std::unique_ptr<TF_RProforma, FreeForm> form(ui::Create<TF_RProforma>(nullptr));
    form->edtProforma->setText(numeroProforma);
    form->setItemIndex(int(layout));
    form->ShowModal();
}

} // namespace vexor::proforma
