#pragma once
// Helper routines of the module shared by the screens and the print
// procedures: the three-way choice on Variants, the one-line text for
// printing, and two screen routines (enable or disable the input controls of
// a container; line up a toolbar's buttons by their tags); and the small
// database questions of the screens and print procedures, with the key list
// through which they hand value lists to IN clauses (U_VexorBanco.cpp).
//
// Every routine that reaches the database runs its own statement object on
// "Data_Base" (the host's connection once DBSync attached it), freed on every
// path; none commits: what they write joins the connection's transaction or
// commits at once, as the connection's mode says. Database errors reach the
// caller unchanged unless a routine says otherwise.
//
// Names pasted into statements. BuscaValor/BuscaRegistro (Tabela, Campo,
// CampoChave, Condicao), LeConfiguracao (Coluna) and ProximoSequencial
// (Sequencia) write these arguments into the statement text: they are table,
// column and sequence names, select lists and conditions written by the
// program, never text typed by a user (values go in as bound parameters).
// The parts that must be names are checked and a non-name is refused with
// db::Error before anything runs: CampoChave and Coluna must be a column
// name (CampoChave optionally qualified, "p.sequencial_porto"), Sequencia a
// sequence name (optionally schema-qualified), Tabela a list of table names
// each with an optional alias ("vexor_ven.porto p, vexor_fis.pais pais").
// Campo (a select list with expressions) and Condicao (a condition) cannot
// be checked this way and stay the caller's responsibility.
#include "platform/db/Params.h"
#include "platform/db/Variant.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace vexor::db {
class DataSet;
}

namespace vexor::frame {

// Condicao converted to a Boolean (db::Error when it cannot be: Null, a text
// that is neither "True"/"False" nor a number); a copy of SeVerdadeiro when
// true, of SeFalso otherwise.
db::Variant IIf(const db::Variant &Condicao, const db::Variant &SeVerdadeiro, const db::Variant &SeFalso);

// Every line of Texto (CR LF, CR or LF breaks) trimmed of blanks and control
// characters and followed by one blank, all joined, the whole trimmed again.
QString TextoEmUmaLinha(const QString &Texto);

// Visits the controls Controle holds, depth first: plain and data-aware edit
// boxes (TEdit, TDBEdit) become read-only when Habilita is false and editable
// when true; other edit boxes, buttons, speed buttons, radio groups, check
// boxes, date edits, look-up combos and data grids (TcxGrid) are disabled or
// enabled; anything else is left as it is.
void HabilitaControles(QWidget *Controle, bool Habilita);

// Places the controls of Barra from the left by their Tag (0, 1, 2, ... up to
// the number of controls minus one): for each tag the first control holding
// it, when visible, goes to the running position, which then grows by its
// width; hidden controls and other tags keep their places. The toolbar must
// leave the x positions of its controls to this routine (no layout).
void OrganizaBarra(QWidget *Barra);

// --- database look-ups -------------------------------------------------------------

// The server's current date and time ("SELECT SYSDATE "Data" FROM DUAL").
QDateTime DataHoraServidor();

// The connection's current company (VEXOR.PKG_VEXOR.Get_Empresa) as an
// Integer Variant; a Null company gives 0.
db::Variant EmpresaAtual();

// The company's RAZAO_SOCIAL with a-z turned to upper case (other letters
// kept); "<Todas>" for a code of 0 or less, without a query; an empty text
// when no company has the code.
QString NomeEmpresaPorCodigo(double Codigo);

// The current company's logo, a Windows bitmap; nullopt when there is no
// row, the column is Null, the bytes are not a bitmap or anything fails
// (failures are not reported).
std::optional<QImage> LogotipoEmpresa();

// The database user ("select user "USER" from dual").
QString UsuarioBanco();

// The first column of the first row of
//   SELECT Campo FROM Tabela WHERE CampoChave = :1
//   AND (Condicao)                          <- only when Condicao is not empty
// with :1 bound as the text of Chave (Null or empty: no row matches); Null
// when no row matches.
db::Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                       const QString &Condicao, const db::Variant &Chave);

// The first row of the same statement with :1 bound to Chave as it is (its
// type gives the parameter's type): one input-output text parameter per
// column, named after it, holding the value as text ("" for Null). nullptr
// when no row matches; the caller owns the list.
std::unique_ptr<db::Params> BuscaRegistro(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                                          const QString &Condicao, const db::Variant &Chave);

// Column Coluna of the single row of VEXOR.CONFIG_VEXOR, with its own type;
// Null when the table has no row.
db::Variant LeConfiguracao(const QString &Coluna);

// The next value of the sequence named Sequencia (blanks and control
// characters around it removed). Every failure, a name that is not a
// sequence name included, raises db::Error "Sequence <name> não existe!".
double ProximoSequencial(const QString &Sequencia);

// Whether the current record of a dataset being edited or inserted holds a
// change: a modified blob in any state; in edit, a field whose new and old
// values differ as text; in insert, a field that is not Null. False for
// nullptr, a closed dataset or one without a current record.
bool RegistroAlterado(db::DataSet *Query);

// --- key list VEXOR.CLAUSULA_IN ----------------------------------------------------

// Deletes the rows of key Chave.
void LimpaClausulaIn(int Chave);
// Adds Valor under key Chave: numbers (Integer, Double, Currency) to NUMERO,
// dates to DATA, texts to CARACTER, the value bound as text in the module's
// formats. Any other type (Empty, Null, Boolean, Int64, bytes) raises
// db::Error "Tipo de dado inválido!" and writes nothing.
void AdicionaClausulaIn(int Chave, const db::Variant &Valor);

} // namespace vexor::frame
