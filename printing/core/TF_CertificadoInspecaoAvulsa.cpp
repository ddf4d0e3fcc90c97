/*
 * Forwards line-break removal to the main certificate screen's routine, so both screens clean text
 * identically.
 */
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

#include "printing/core/TF_CertificadoInspecao.h"

namespace vexor::printing {

QString TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(const QString &Texto)
{
    return TF_CertificadoInspecao::RemoveQuebraLinha(Texto);
}

} // namespace vexor::printing
