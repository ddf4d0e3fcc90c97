#pragma once
// The e-mail notification objects and the address check. The module sends no
// e-mail: it writes outbox rows (TF_Notify::notificar) that another program
// delivers.
//
// Ownership. A TEntidade owns its tags. Attachments (TAnexo) and recipient
// entities (TEntidade) are shared: the composer keeps one TAnexo per file and
// hands the same object to every notification it builds, and a notification's
// Entidade may be the caller's own entity. Both are held by shared_ptr, so a
// notification can be freed while the composer or the caller still uses them,
// and nothing is freed twice.
#include "platform/db/Variant.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vexor::proforma {

// A string list whose entries carry an object, as the original's lists do.
// Entries keep their order; IndexOf ignores letter case.
template <class Object>
class ObjectList {
public:
    struct Entry {
        QString text;
        Object object;
    };

    int Count() const { return int(m_entries.size()); }
    const QString &Strings(int i) const { return m_entries.at(std::size_t(i)).text; }
    const Object &Objects(int i) const { return m_entries.at(std::size_t(i)).object; }
    int AddObject(const QString &text, Object object)
    {
        m_entries.push_back({text, std::move(object)});
        return Count() - 1;
    }
    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Strings(i).compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void Delete(int i) { m_entries.erase(m_entries.begin() + i); }
    void Clear() { m_entries.clear(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

// A message variable ("<NUMERO_PROFORMA>", angle brackets included) and its value.
class TTag {
public:
    db::Variant variavel;
    db::Variant valor;
};

using TagList = ObjectList<std::unique_ptr<TTag>>;

class TEntidade {
public:
    db::Variant idEntidade;
    // Created empty; the entity owns every tag in it.
    std::unique_ptr<TagList> ListaTags = std::make_unique<TagList>();

    // Appends the tag under the text of its variable; the entity now owns it.
    // The result carries nothing.
    bool adicionarTag(std::unique_ptr<TTag> tag);
    // Appends a new tag made from copies of both values.
    bool adicionarTag(const db::Variant &variavel, const db::Variant &valor);
};

class TAnexo {
public:
    db::Variant nomeArquivo;     // name without folder
    db::Variant caminhoArquivo;  // full path
    db::Variant tamanhoArquivo;  // size as the composer shows it
    db::Variant idEntidade;      // the entity it is meant for; 0 = every recipient
};

using AnexoList = ObjectList<std::shared_ptr<TAnexo>>;

class TNotificacoes {
public:
    db::Variant chave;         // key of the record notified about
    db::Variant tabela;        // its table
    db::Variant remetente;
    db::Variant destinatario;  // addresses separated by ";"
    db::Variant assunto;       // may name variables
    db::Variant mensagem;      // may name variables
    db::Variant nome;          // recipient's name for the check messages
    db::Variant codigoEmpresa;
    db::Variant idProcesso;
    AnexoList ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using NotificacaoList = ObjectList<std::shared_ptr<TNotificacoes>>;

// One address, untrimmed: at least 8 characters, exactly one "@", a ".",
// neither "." nor "@" first or last, no "." next to the "@", and none of the
// refused characters (accented vowels, c-cedilla, n-tilde, y-acute in both
// cases, and * ; : / \ | # $ % & § ! ( ) [ ] { } < > ˜ ˆ ´ ª º + ¹ ² ³).
// Blanks pass.
bool validarEmail(const QString &email);

// The pieces of an address list as the checks cut it: up to each ";" of the
// trimmed list, then what remains after the last one. Pieces are not trimmed
// ("a@b.com; c@d.com" gives " c@d.com"), and a list ending in ";" gives an
// empty last piece.
QStringList pedacosListaEmail(const QString &lista);

// True when every piece of the list passes validarEmail; an empty list fails.
bool validarListaEmail(const QString &lista);

} // namespace vexor::proforma
