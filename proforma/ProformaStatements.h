#pragma once
// The statements of the proforma screens, line by line as they are sent.
#include <QStringList>
namespace vexor::proforma {
QStringList listStatement();        // MainTable of the list
QStringList producaoStatement();    // Q_Producao of the detail screen
QStringList produtosStatement();    // Q_Produtos
QStringList totaisStatement();      // Q_Totais
} // namespace vexor::proforma
