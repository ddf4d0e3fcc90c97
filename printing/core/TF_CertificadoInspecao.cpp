#include "printing/core/TF_CertificadoInspecao.h"

#include "frame/U_Vexor.h"

namespace vexor::printing {

void TF_CertificadoInspecao::VerificaDiversos()
{
    // Read at every call, that is once per printed row.
    const db::Variant metodo = frame::LeConfiguracao(QStringLiteral("calculo_faturamento"));
    if (!metodo.isNull() && !metodo.isEmpty() && db::VarToStr(metodo) == QLatin1String("METODO_C")) {
        ConsignatarioAnterior = UltimoConsignatario;
        DestinoAnterior = UltimoDestino;
    }
    ConsignatarioAtual = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    DestinoAtual = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    if (DiversosVerificado)
        return;
    Diversos = ConsignatarioAnterior != ConsignatarioAtual && DestinoAnterior != DestinoAtual && QuantidadePedidos > 1;
    DiversosVerificado = true;
}

QString TF_CertificadoInspecao::RemoveQuebraLinha(const QString &Texto)
{
    // One blank per break character: a CR LF pair becomes two blanks and
    // the length never changes.
    QString r = Texto;
    for (QChar &c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

} // namespace vexor::printing
