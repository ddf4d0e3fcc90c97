#pragma once
// The host's stand-alone certificate screen made ready for a print export:
// Q_Certificado_Avulsa open on the typed products of
// VEXOR_VEN.TEMP_CERTIFICADO_AVULSA (their description: the product's
// certificate composition, else its certificate description, else its
// invoicing one), Q_Empresa on the session's company (DESCRICAO_CIDADE), the
// memo wrapping at 72 characters.
//
// A screen file (ScreenFile.h) may give the rows of [Q_Certificado_Avulsa]
// and [Q_Empresa], the [Memo1] text and, in [screen], Edit2 to Edit15 and
// Memo1.WrapWidth; any other name, section or value (an order, a field of
// the certificate-inspection screen) throws BadScreenInput naming its line.
// Nothing is written to the host database. Needs a QApplication.
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

#include <memory>

namespace vexor::db {
class Connection;
}

namespace vexor::host {

struct ScreenFile;
class ScreenRowStore;

class StandAloneScreen {
public:
    StandAloneScreen(db::Connection &host, const ScreenFile *file);
    ~StandAloneScreen();
    StandAloneScreen(const StandAloneScreen &) = delete;
    StandAloneScreen &operator=(const StandAloneScreen &) = delete;

    printing::TF_CertificadoInspecaoAvulsa &screen() const { return *m_screen; }
    // The host's variable; a print export gets its address.
    printing::TF_CertificadoInspecaoAvulsa *&variable() { return m_screen; }

    // The host's statement of Q_Certificado_Avulsa (no ORDER BY: rows print
    // in the order the database gives them).
    static QString certificadoAvulsaSQL();

private:
    std::unique_ptr<ScreenRowStore> m_store;
    printing::TF_CertificadoInspecaoAvulsa *m_screen = nullptr;
};

} // namespace vexor::host
