#pragma once
// The host's certificate-inspection screen made ready for a print export, as
// the ERP does before it calls one: the orders printed under key 0 of
// VEXOR.CLAUSULA_IN, the screen's queries open (Q_Relatorio, Q_Empresa,
// Q_Pedidos, Q_Verifica_Imprime_Dados; Q_SIF prepared), the document number,
// the number of orders, the document kind and the order grid's selection
// set, the "DIVERSOS" fields cleared.
//
// Every query comes from the host database for the orders, unless a screen
// file (ScreenFile.h) gives its rows: those rows live in a private in-memory
// database of the same dialect, so the procedures read them through an open
// query like any other. Values of the file's [screen] section set the edits,
// check boxes, editors, radio group and public fields by name.
//
// Orders: those given, else the file's "orders" value, else the distinct
// SEQUENCIAL_PEDIDO of the file's Q_Relatorio rows. NumeroCertificado: the
// one given, else the file's, else the next value of VEXOR.SQ_CERTIFICADO.
// ConsignatarioAnterior and DestinoAnterior start as the first row's
// consignee and destination unless the file sets them.
//
// Key 0 is written on the host connection as it stands: inside the caller's
// transaction when one is open (vexor-host print opens one first, so that a
// failed print leaves the key list as it was), else committed at once.
// Wrong input (an unknown name, a value that does not parse, no orders)
// throws BadScreenInput (ScreenFile.h); the database's errors are db::Error.
// Needs a QApplication.
#include "printing/core/TF_CertificadoInspecao.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexor::db {
class Connection;
}

namespace vexor::host {

struct ScreenFile;
class ScreenRowStore;

struct ScreenSetup {
    std::vector<qint64> orders = {};
    std::optional<int> number = {};   // NumeroCertificado
    std::optional<int> kind = {};     // KalmetRadioGroup1's item index
    const ScreenFile *file = nullptr;
};

class CertificateScreen {
public:
    CertificateScreen(db::Connection &host, const ScreenSetup &setup);
    ~CertificateScreen();
    CertificateScreen(const CertificateScreen &) = delete;
    CertificateScreen &operator=(const CertificateScreen &) = delete;

    printing::TF_CertificadoInspecao &screen() const { return *m_screen; }
    // The host's variable; a print export gets its address.
    printing::TF_CertificadoInspecao *&variable() { return m_screen; }
    const std::vector<qint64> &orders() const { return m_orders; }

    // The host's statement of Q_Relatorio (over key 0 of VEXOR.CLAUSULA_IN).
    static QString relatorioSQL();
    // Whether the export replaces Q_Relatorio's statement with its own (a
    // screen file may then give no [Q_Relatorio] rows).
    static bool replacesRelatorio(const std::string &exportName);

private:
    std::unique_ptr<ScreenRowStore> m_store;
    printing::TF_CertificadoInspecao *m_screen = nullptr;
    std::vector<qint64> m_orders;
};

} // namespace vexor::host
