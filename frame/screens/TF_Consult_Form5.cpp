/*
 * Extends the single screen with search, detail, print and chart buttons, a print dialog and a
 * sort for grid titles. The constructor builds the controls on the inherited toolbar and binds the
 * search button alone; the sort itself is left to sortByTitle.
 */
#include "frame/screens/TF_Consult_Form5.h"

#include "frame/screens/StatementBlocks.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBGrid.h"

namespace vexor::frame {

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner)
    : TF_Single_Form5(owner)
{
    declareOriginalClass(this, "TF_Consult_Form5", "TF_Single_Form5");
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // B_Sair and ToolBar1 are inherited and already exist here, because the base constructor has
    // run.
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = new ui::TToolSeparator(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolBar1->addControl(ToolButton1);
    B_Localiza = makeToolButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    ToolBar1->addControl(B_Localiza);
    b_detalhe = makeToolButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"));
    ToolBar1->addControl(b_detalhe);
    b_imprime = makeToolButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir os dados da consulta"));
    ToolBar1->addControl(b_imprime);
    b_grafico = makeToolButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                               QStringLiteral("Exibir o gráfico da consulta"));
    ToolBar1->addControl(b_grafico);
    // The button is created all the same, so a descendant with a chart only has to show and bind
    // it.
    b_grafico->setVisible(false);

    PrintDialog1 = new ui::TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    // The lambda calls a virtual method, so a descendant's override is reached without binding the
    // button again.
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(QObject *)
{
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::TColumn *Column)
{
    // No direction word is passed, and this variant would ignore one.
    sortByTitle(Column, SortRewrite::Consult);
}

} // namespace vexor::frame
