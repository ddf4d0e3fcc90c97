#pragma once
// The host's stored routines that the module calls, as C++ functions on the
// embedded database: VEXOR.PKG_VEXOR (current company and rights, package
// state of the session), VEXOR.PKG_ERRO, VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL,
// VEXOR.PERMISSAO_EMPRESA, VEXOR.SET_NLS_PARAMETERS, VEXOR.FORMATA_CNPJ,
// VEXOR_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO, VEXOR_FRO.DESCRICAO_EQUIPAMENTO,
// VEXOR_VEN.PKG_PROFORMA.COPIAR_PROFORMA and
// RAISE_APPLICATION_ERROR. A few routines exist only in the stand-in, so that
// tests and the demo can set what the real host sets elsewhere:
// PKG_VEXOR.SET_NO_INSERT / SET_NO_UPDATE / SET_NO_DELETE and
// PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA.
//
// GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE give the value a SET_NO_*
// put in the session; without one, the session user's column of
// VEXOR.USUARIO_DIREITO (null when the user has no row). SET_NO_*(NULL)
// goes back to the table.
//
// The rewriter replaces a routine's Oracle name by its SQL name (dots become
// "__"); an error raised by a routine reaches the statement as "ORA-20001: ...".
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace vexor::hostdb {

struct SessionState;

struct Routine {
    const char *name; // qualified, upper case: "VEXOR.PKG_VEXOR.GET_EMPRESA"
    int minArgs;
    int maxArgs;
    bool procedure; // called as a statement of a block; a function is called in an expression
    void (*impl)(sqlite3_context *, int, sqlite3_value **);
};

// The routine an Oracle name denotes: its qualified name, or the name
// without the schema (the host's public synonyms). Null when none.
const Routine *findRoutine(const QString &name);
// Name of the routine's SQL function: "VEXOR__PKG_VEXOR__GET_EMPRESA".
QString routineSqlName(const Routine &routine);
void registerRoutines(sqlite3 *db, SessionState *state);

// The wording PKG_ERRO.MENSAGEM_ERRO gives for an error message.
QString errorWording(const QString &message);

} // namespace vexor::hostdb
