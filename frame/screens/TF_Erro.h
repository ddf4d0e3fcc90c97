#pragma once
// The module's exception handler for its screens (instance F_Erro, made at
// load; DBSync installs Translate on the application object).
//
// Translate(Sender, E): an error whose message holds "CTB_ONLINE" (letter
// case respected) records the accounting inconsistencies, shows them in
// TF_ProcessarContabilizacaoInconsistencia when there is at least one, and
// clears them (the clean-up runs on every path). Any other error keeps its
// message in sMensagemTecnica, asks the database for its wording
// (vexor.pkg_erro.mensagem_erro, the message bound to :1) and shows it in
// this borderless dialog; OK, the menu item "Fechar" and Enter close it. No
// statement here commits: they follow the host connection's mode. Errors of
// these statements leave the handler (the application gives them the plain
// report).
#include "platform/ui/Form.h"

#include <exception>

namespace vexor::ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
class TImage;
class TMemo;
} // namespace vexor::ui

namespace vexor::frame {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner = nullptr);
    ~TF_Erro() override;

    ui::TImage *Image1;
    ui::TImage *Image2;
    ui::TMemo *Memo1;
    ui::SpeedButton *SpeedButton1;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Copiarinformaestcnicas1;
    ui::MenuItem *Fechar1;

    virtual void Translate(QObject *Sender, const std::exception &E);
    virtual void SpeedButton1Click(QObject *Sender);
    virtual void Copiarinformaestcnicas1Click(QObject *Sender);

    const QString &mensagemTecnica() const { return sMensagemTecnica; }

private:
    QString sMensagemTecnica;
};

extern TF_Erro *F_Erro;

} // namespace vexor::frame
