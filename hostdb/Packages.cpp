/*
 * Runs the host's stored routines as SQL functions on the embedded database and turns technical
 * error texts into wording for users. A statement calls a routine by its SQL name; the routine
 * reads its arguments and the SessionState through SqliteCall, runs its own SQL on the same
 * connection and sets a result, NULL when a procedure succeeds. The table kRoutines ties Oracle
 * names to C++ functions and serves both findRoutine and registerRoutines. Company, rights, NLS
 * settings and pending inconsistencies live in the SessionState, so one call sees what an earlier
 * one left. Errors leave through raiseOracle with an ORA- number, which errorWording can read
 * back.
 */
#include "hostdb/Packages.h"

#include "hostdb/SequenceStore.h"
#include "hostdb/SqliteCall_p.h"

#include <QRegularExpression>
#include <QStringList>

namespace vexor::hostdb {

namespace {

// --- VEXOR.PKG_VEXOR: the session's current company and rights ---------------

void getEmpresa(SqliteCall &c)
{
    // An empty company gives NULL, not 0, so a caller can tell "none chosen" from a code.
    const auto &company = c.session().company;
    company ? c.setInteger(*company) : c.setNull();
}

void setEmpresa(SqliteCall &c)
{
    // NULL takes the company out of the session again, without a look at EMPRESA.
    if (c.isNull(0)) {
        c.session().company.reset();
        return c.setNull();
    }
    const qint64 code = c.integer(0);
    // The check comes before the assignment: an unknown code raises and the session keeps the
    // company it had.
    if (runSql(c.session().db, "SELECT 1 FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?", {code}).empty())
        raiseOracle(QStringLiteral("ORA-20001: Empresa %1 não cadastrada.").arg(code));
    c.session().company = code;
    c.setNull();
}

// A value set in the session wins; otherwise the user's row of
// VEXOR.USUARIO_DIREITO (null when there is none).
void right(SqliteCall &c, std::optional<qint64> SessionState::*member, const char *sql)
{
    // The test is whether the optional holds a value, not what the value is: a stored 0 also wins
    // over the table.
    const auto &v = c.session().*member;
    if (v)
        return c.setInteger(*v);
    const auto rows = runSql(c.session().db, sql, {c.session().user});
    // A row whose column is NULL gives the same NULL as a missing row.
    if (rows.empty() || rows[0].empty() || rows[0][0].isNull())
        return c.setNull();
    c.setInteger(rows[0][0].toLongLong());
}
// Stores a right in the session, or empties the member on NULL so that right() reads the table
// again. USUARIO_DIREITO itself is not written.
void setRight(SqliteCall &c, std::optional<qint64> SessionState::*member)
{
    if (c.isNull(0))
        (c.session().*member).reset();
    else
        c.session().*member = c.integer(0);
    c.setNull();
}
void getNoInsert(SqliteCall &c)
{
    // The member and the column must be the same right. The column name stands in the SQL text
    // because a bound parameter cannot name a column.
    right(c, &SessionState::noInsert, "SELECT NO_INSERT FROM VEXOR.USUARIO_DIREITO WHERE USUARIO = ?");
}
void getNoUpdate(SqliteCall &c)
{
    right(c, &SessionState::noUpdate, "SELECT NO_UPDATE FROM VEXOR.USUARIO_DIREITO WHERE USUARIO = ?");
}
void getNoDelete(SqliteCall &c)
{
    right(c, &SessionState::noDelete, "SELECT NO_DELETE FROM VEXOR.USUARIO_DIREITO WHERE USUARIO = ?");
}
void setNoInsert(SqliteCall &c) { setRight(c, &SessionState::noInsert); }
void setNoUpdate(SqliteCall &c) { setRight(c, &SessionState::noUpdate); }
void setNoDelete(SqliteCall &c) { setRight(c, &SessionState::noDelete); }

// --- VEXOR.PKG_ERRO ---------------------------------------------------------------

void mensagemErro(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(errorWording(c.rawText(0)));
}

void raiseApplicationError(SqliteCall &c)
{
    // A NULL number becomes 0, which the range test below rejects, so the call still raises.
    const qint64 number = c.isNull(0) ? 0 : c.integer(0);
    // Oracle reserves -20000 to -20999 for applications, both ends included. errorWording looks
    // for the same ORA-20nnn form.
    if (number > -20000 || number < -20999)
        raiseOracle(QStringLiteral("ORA-21000: error number argument to raise_application_error of %1 is out of range")
                        .arg(number));
    // The sign is turned for the text: -20001 with "X" raises "ORA-20001: X". A third argument,
    // which the table allows, is not read.
    raiseOracle(QStringLiteral("ORA-%1: %2").arg(-number).arg(c.isNull(1) ? QString() : c.rawText(1)));
}

// --- VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL -------------------------------------------

void adicionaInconsistencia(SqliteCall &c)
{
    // The entry goes into the session's list; no row is written until gravaInconsistencia runs.
    PendingInconsistency p;
    p.company = c.variant(0);
    p.date = c.isNull(1) ? QVariant() : QVariant(c.date(1));
    p.key = c.variant(2);
    // The SQL function accepts any number of arguments, so the last three positions are tested
    // against the count before they are read. A missing one leaves an empty text, which
    // gravaInconsistencia writes as NULL.
    p.kind = c.count() > 3 ? c.text(3) : QString();
    p.document = c.count() > 4 ? c.text(4) : QString();
    p.message = c.count() > 5 ? c.text(5) : QString();
    c.session().pendingInconsistencies.push_back(p);
    c.setNull();
}

// Writes the session's pending inconsistencies into the table the report reads.
void gravaInconsistencia(SqliteCall &c)
{
    for (const PendingInconsistency &p : c.session().pendingInconsistencies) {
        // Entries go in by the order they were added. Empty texts are bound as NULL, as Oracle
        // would store them.
        runSql(c.session().db,
               "INSERT INTO VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO "
               "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?, ?, ?, ?, ?, ?)",
               {p.company, p.date, p.key, p.kind.isEmpty() ? QVariant() : QVariant(p.kind),
                p.document.isEmpty() ? QVariant() : QVariant(p.document),
                p.message.isEmpty() ? QVariant() : QVariant(p.message)});
    }
    // The list keeps its entries after the insert; zeraInconsistencia is the call that empties it.
    c.setNull();
}

void zeraInconsistencia(SqliteCall &c)
{
    // Drops the entries held in the session; rows already written to the table stay.
    c.session().pendingInconsistencies.clear();
    c.setNull();
}

// --- Stand-alone functions and procedures ---------------------------------------------

void permissaoEmpresa(SqliteCall &c)
{
    // NULL gives 0 rather than NULL, so the result is 0 or 1 and can be compared directly.
    if (c.isNull(0))
        return c.setInteger(0);
    const auto rows = runSql(c.session().db,
                             "SELECT 1 FROM VEXOR.USUARIO_EMPRESA WHERE USUARIO = ? AND CODIGO_EMPRESA = ?",
                             {c.session().user, c.integer(0)});
    c.setInteger(rows.empty() ? 0 : 1);
}

void setNlsParameters(SqliteCall &c)
{
    // A newly built Nls puts back the default settings in place of what the session had.
    c.session().nls = Nls{};
    c.setNull();
}

void formataCnpj(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    QString digits = c.text(0);
    // Punctuation goes first, so a number of 14 digits that is already formatted comes out the
    // same.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // A text with no digits, or with more than 14, cannot be laid out and is returned as it came.
    if (digits.isEmpty() || digits.size() > 14)
        return c.setText(c.text(0));
    // Leading zeros lost in a numeric value are put back: 12345 becomes 00000000012345 and then
    // "00.000.000/0123-45". The slices below rely on a length of exactly 14.
    digits = digits.rightJustified(14, QLatin1Char('0'));
    c.setText(QStringLiteral("%1.%2.%3/%4-%5")
                  .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2)));
}

// --- VEXOR_VEN.PKG_NOTA_SAIDA and VEXOR_FRO: billing date, vehicles -----------------

// The company's current billing date (VEXOR_VEN.PARAMETRO_FATURAMENTO); Null
// when the company has none; an unknown company is an application error.
void dataFaturamento(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const qint64 code = c.integer(0);
    if (runSql(c.session().db, "SELECT 1 FROM VEXOR_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?", {code}).empty())
        raiseOracle(QStringLiteral("ORA-20001: Empresa %1 não cadastrada.").arg(code));
    const auto rows = runSql(c.session().db,
                             "SELECT DATA_FATURAMENTO FROM VEXOR_VEN.PARAMETRO_FATURAMENTO WHERE CODIGO_EMPRESA = ?", {code});
    // The company is known to exist here, so a missing parameter row and a NULL date both give
    // NULL instead of an error.
    if (rows.empty() || rows.front().front().isNull())
        return c.setNull();
    // The date is read as a serial number, hence the double.
    c.setDate(rows.front().front().toDouble());
}

// The description of a vehicle of the fleet; Null when the code is unknown.
void descricaoEquipamento(SqliteCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const auto rows = runSql(c.session().db, "SELECT DESCRICAO FROM VEXOR_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = ?",
                             {c.integer(0)});
    // A vehicle with a NULL description looks the same to the caller as an unknown code.
    if (rows.empty() || rows.front().front().isNull())
        return c.setNull();
    c.setText(rows.front().front().toString());
}

// --- VEXOR_VEN.PKG_PROFORMA: the copy of a proforma ------------------------------

// Columns a copy takes over as they are; the rest start again (state, creation,
// closing, approval, sales order, PDFs).
constexpr const char *kCopiedColumns =
    "DATA_EMISSAO, CODIGO_EMPRESA, IMPORTADOR, ENDERECO, CIDADE, ESTADO, CEP, PAIS_IMPORTADOR, ID_INCOTERMS, "
    "PORTO_ORIGEM, PORTO_DESTINO, PAIS_DESTINO, SIF_PRODUCAO, SIF_EXPORTACAO, EMBARQUE, OBSERVACAO, "
    "INSTRUCOES_BANCARIAS, ID_FORMA_PAGAMENTO_EXPORTACAO, VALOR_ADIANTAMENTO_PROFORMA, CUSTOMERS_NUMBER, "
    "CODIGO_MOEDA, CODIGO_IMPORTADOR, DATA_EMBARQUE, PRE_PAGAMENTO, CODIGO_CONSIGNATARIO, NOME_CONSIGNATARIO, "
    "ENDERECO_CONSIGNATARIO, PAIS_CONSIGNATARIO, CONSIGNATARIO_DIFERENTE";

// Draws the next value of a sequence and records it as the session's current value under the
// qualified name, so the draw made here in C++ also shows in the session.
qint64 nextValue(SqliteCall &c, const char *sequence)
{
    SequenceStore &store = *c.session().server->sequences;
    const QString qualified = store.qualify(QString::fromLatin1(sequence));
    const qint64 value = store.next(qualified);
    c.session().currentValues[qualified] = value;
    return value;
}

// Does the copying without a savepoint of its own. Call it through copiarProforma, because a later
// step can raise after the first rows were written.
void copyProforma(SqliteCall &c, qint64 source, const QString &number)
{
    sqlite3 *db = c.session().db;
    const auto company = runSql(db, "SELECT CODIGO_EMPRESA FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = ?", {source});
    if (company.empty())
        raiseOracle(QStringLiteral("ORA-20001: Proforma %1 não encontrada.").arg(source));
    // Both checks stand before the first sequence value is drawn and the first row is inserted.
    if (!runSql(db, "SELECT 1 FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = ?", {number}).empty())
        raiseOracle(QStringLiteral("ORA-20002: Já existe uma proforma com o número %1.").arg(number));
    const auto workflow = runSql(db, "SELECT UTILIZA_WORKFLOW_PROFORMA FROM VEXOR_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = ?",
                                 {company[0][0]});
    // No parameter row, a NULL or a value other than 1 means no workflow. The copy then starts
    // with SITUACAO_APROVACAO 'A', otherwise with 'P'.
    const bool approval = !workflow.empty() && workflow[0][0].toLongLong() == 1;

    const qint64 id = nextValue(c, "VEXOR_VEN.SQ_PROFORMA");
    // kCopiedColumns goes into both the column list and the SELECT, so the two stay in step. The
    // bound values must follow the question marks: id, number, approval state, user, creation time
    // and, last, the source id for the WHERE.
    const QByteArray insert = QByteArray("INSERT INTO VEXOR_VEN.PROFORMA (ID_PROFORMA, NUMERO_PROFORMA, SITUACAO, SITUACAO_APROVACAO, "
                                         "REGULARIZADO, USUARIO_CRIACAO, DATA_CRIACAO, ")
                              + kCopiedColumns + ") SELECT ?, ?, 'A', ?, 'N', ?, ?, " + kCopiedColumns
                              + " FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = ?";
    runSql(db, insert.constData(),
           {id, number, approval ? QStringLiteral("P") : QStringLiteral("A"), c.session().user,
            ora::nowSerial(c.session().server->clockOffsetMSecs.load()), source});

    // The rows are in memory before the first insert, so the loop never meets its own new rows in
    // the same table. ORDER BY makes the new ids follow the order of the old ones.
    const auto items = runSql(db,
                              "SELECT DESCRICAO_PRODUTO, PESO_LIQUIDO, VALOR, SEQUENCIAL_PRODUTO FROM VEXOR_VEN.PROFORMA_ITEM "
                              "WHERE ID_PROFORMA = ? ORDER BY ID_PROFORMA_ITEM",
                              {source});
    for (const auto &item : items)
        runSql(db,
               "INSERT INTO VEXOR_VEN.PROFORMA_ITEM (ID_PROFORMA_ITEM, ID_PROFORMA, DESCRICAO_PRODUTO, PESO_LIQUIDO, VALOR, "
               "SEQUENCIAL_PRODUTO) VALUES (?, ?, ?, ?, ?, ?)",
               {nextValue(c, "VEXOR_VEN.SQ_PROFORMA_ITEM"), id, item[0], item[1], item[2], item[3]});
    const auto plants = runSql(db,
                               "SELECT CODIGO_EMPRESA FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO WHERE ID_PROFORMA = ? "
                               "ORDER BY ID_PROFORMA_LINHA_PRODUCAO",
                               {source});
    for (const auto &plant : plants)
        runSql(db, "INSERT INTO VEXOR_VEN.PROFORMA_LINHA_PRODUCAO (ID_PROFORMA_LINHA_PRODUCAO, ID_PROFORMA, CODIGO_EMPRESA) VALUES (?, ?, ?)",
               {nextValue(c, "VEXOR_VEN.SQ_PROFORMA_LINHA_PRODUCAO"), id, plant[0]});
}

// A new open proforma under the given number with copies of the items and
// plant rows. Like a PL/SQL call, a failure leaves nothing of the copy behind.
void copiarProforma(SqliteCall &c)
{
    if (c.isNull(0))
        raiseOracle(QStringLiteral("ORA-20001: Proforma de origem não informada."));
    // A text of blanks counts as missing, just like NULL.
    if (c.isNull(1) || c.text(1).trimmed().isEmpty())
        raiseOracle(QStringLiteral("ORA-20003: Número da proforma de destino não informado."));
    sqlite3 *db = c.session().db;
    // A savepoint also works inside a transaction that is already open, where BEGIN would fail in
    // SQLite.
    runSql(db, "SAVEPOINT COPIAR_PROFORMA");
    try {
        copyProforma(c, c.integer(0), c.text(1));
    } catch (...) {
        // ROLLBACK TO undoes the copy but leaves the savepoint on SQLite's stack; the RELEASE
        // after it takes it off. The exception then goes on to the caller unchanged.
        runSql(db, "ROLLBACK TO COPIAR_PROFORMA");
        runSql(db, "RELEASE COPIAR_PROFORMA");
        throw;
    }
    runSql(db, "RELEASE COPIAR_PROFORMA");
    c.setNull();
}

// The C++ function is a template argument of sqlTrampoline, so impl is a plain function pointer
// with the signature SQLite calls.
#define VX_ROUTINE(name, minArgs, maxArgs, procedure, f) {name, minArgs, maxArgs, procedure, &sqlTrampoline<f>}

// Names must be in upper case, because findRoutine compares them with an upper-cased name. A
// routine needs its row here to be found as well as registered.
const Routine kRoutines[] = {
    VX_ROUTINE("VEXOR.PKG_VEXOR.GET_EMPRESA", 0, 0, false, getEmpresa),
    VX_ROUTINE("VEXOR.PKG_VEXOR.SET_EMPRESA", 1, 1, true, setEmpresa),
    VX_ROUTINE("VEXOR.PKG_VEXOR.GET_NO_INSERT", 0, 0, false, getNoInsert),
    VX_ROUTINE("VEXOR.PKG_VEXOR.GET_NO_UPDATE", 0, 0, false, getNoUpdate),
    VX_ROUTINE("VEXOR.PKG_VEXOR.GET_NO_DELETE", 0, 0, false, getNoDelete),
    VX_ROUTINE("VEXOR.PKG_VEXOR.SET_NO_INSERT", 1, 1, true, setNoInsert),
    VX_ROUTINE("VEXOR.PKG_VEXOR.SET_NO_UPDATE", 1, 1, true, setNoUpdate),
    VX_ROUTINE("VEXOR.PKG_VEXOR.SET_NO_DELETE", 1, 1, true, setNoDelete),
    VX_ROUTINE("VEXOR.PKG_ERRO.MENSAGEM_ERRO", 1, 1, false, mensagemErro),
    VX_ROUTINE("VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, 0, true, gravaInconsistencia),
    VX_ROUTINE("VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, 0, true, zeraInconsistencia),
    VX_ROUTINE("VEXOR_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA", 6, 6, true, adicionaInconsistencia),
    VX_ROUTINE("VEXOR.PERMISSAO_EMPRESA", 1, 1, false, permissaoEmpresa),
    VX_ROUTINE("VEXOR.SET_NLS_PARAMETERS", 0, 0, true, setNlsParameters),
    VX_ROUTINE("VEXOR.FORMATA_CNPJ", 1, 1, false, formataCnpj),
    VX_ROUTINE("RAISE_APPLICATION_ERROR", 2, 3, true, raiseApplicationError),
    VX_ROUTINE("VEXOR_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, 1, false, dataFaturamento),
    VX_ROUTINE("VEXOR_FRO.DESCRICAO_EQUIPAMENTO", 1, 1, false, descricaoEquipamento),
    VX_ROUTINE("VEXOR_VEN.PKG_PROFORMA.COPIAR_PROFORMA", 2, 2, true, copiarProforma),
};

#undef VX_ROUTINE

} // namespace

const Routine *findRoutine(const QString &nameIn)
{
    const QString name = nameIn.toUpper();
    for (const Routine &r : kRoutines) {
        const QLatin1String full(r.name);
        if (name == full)
            return &r;
        // The first dot ends the schema: "VEXOR.PKG_VEXOR.GET_EMPRESA" is also found as
        // "PKG_VEXOR.GET_EMPRESA". A name without a dot, such as RAISE_APPLICATION_ERROR, matches
        // in full only. Where two short names agree, the earlier row wins.
        const qsizetype dot = full.indexOf(QLatin1Char('.'));
        // Through the host's public synonyms a package or a function is named without its schema.
        if (dot > 0 && name == full.sliced(dot + 1))
            return &r;
    }
    return nullptr;
}

// ResultTypes.cpp lists the name made here for DATA_FATURAMENTO as a literal among its date
// functions, so a change of the "__" rule must be made there too.
QString routineSqlName(const Routine &routine)
{
    return QString::fromLatin1(routine.name).replace(QLatin1Char('.'), QLatin1String("__"));
}

void registerRoutines(sqlite3 *db, SessionState *state)
{
    for (const Routine &r : kRoutines) {
        const QByteArray name = routineSqlName(r).toUtf8();
        // The -1 lets SQLite accept any number of arguments, so minArgs and maxArgs are not
        // applied here. The state pointer is handed to SQLite with the function and must stay
        // valid as long as the connection can call it.
        createFunction(db, name.constData(), -1, SQLITE_UTF8, state, r.impl);
    }
}

namespace {

// The module reports a failed statement with its first line after the
// database's text; the wording shows the database's text only.
QString withoutStatement(const QString &message)
{
    // The word boundary keeps a line that begins with, say, "selected" from counting as a
    // statement.
    static const QRegularExpression kStatement(
        QStringLiteral("^\\s*(?:(?:select|insert|update|delete|merge|with|begin|declare|call|create|alter|drop|"
                       "truncate|commit|rollback|lock|grant|revoke)\\b|/\\*|--)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kBreak(QStringLiteral("\\r?\\n"));
    QStringList lines = message.split(kBreak);
    // Lines are taken off the end only, and the first line always stays, so a message that is
    // nothing but a statement is not emptied.
    while (lines.size() > 1 && kStatement.match(lines.last()).hasMatch())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString errorWording(const QString &technical)
{
    const QString message = withoutStatement(technical);
    // An application error raised by a routine carries its own wording:
    // the text after "ORA-20nnn: ", without the lines of the call stack.
    static const QRegularExpression kApplication(QStringLiteral("ORA-20\\d{3}: ?([^\\r\\n]*(?:\\r?\\n(?!ORA-)[^\\r\\n]*)*)"));
    // This is tried before the table of known errors, so a routine's own text wins. "ORA-20001:
    // Empresa 5 não cadastrada." followed by a line "ORA-06512: ..." gives "Empresa 5 não
    // cadastrada."; further lines that do not start with "ORA-" are kept.
    const QRegularExpressionMatch m = kApplication.match(message);
    if (m.hasMatch())
        return m.captured(1).trimmed();

    struct Known {
        const char *pattern;
        const char *wording;
    };
    // The first matching row wins. Oracle's numbers and SQLite's texts share a row where they mean
    // the same. SQLite's foreign key message does not tell a missing parent from existing
    // children, so it has a more general wording.
    static const Known kKnown[] = {
        {"ORA-00001|UNIQUE constraint failed", "Registro já cadastrado."},
        {"ORA-02292", "Registro não pode ser excluído: existem registros dependentes."},
        {"ORA-02291", "Registro relacionado não encontrado."},
        {"FOREIGN KEY constraint failed", "Violação de integridade referencial."},
        {"ORA-01400|ORA-01407|NOT NULL constraint failed", "Campo obrigatório não informado."},
        {"ORA-12899|ORA-01401", "Valor maior que o tamanho do campo."},
        {"ORA-01722", "Número inválido."},
        {"ORA-018[0-9]{2}", "Data inválida."},
        {"ORA-00054|database is locked", "Registro em uso por outro usuário."},
    };
    for (const Known &k : kKnown) {
        if (QRegularExpression(QString::fromUtf8(k.pattern)).match(message).hasMatch()) {
            QString wording = QString::fromUtf8(k.wording);
            static const QRegularExpression kColumn(QStringLiteral("NOT NULL constraint failed: [A-Za-z0-9_]+\\.([A-Za-z0-9_]+)"));
            // SQLite names the table and column of a NOT NULL failure. The final full stop is cut
            // off and the column added: "Campo obrigatório não informado: CEP."
            const QRegularExpressionMatch col = kColumn.match(message);
            if (col.hasMatch())
                wording.chop(1), wording += QStringLiteral(": ") + col.captured(1) + QLatin1Char('.');
            return wording;
        }
    }
    // An unknown error is shown as it came, less the statement lines.
    return message;
}

} // namespace vexor::hostdb
