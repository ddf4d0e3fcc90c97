/*
 * Checks recipient address lists and fills an entity's tag list. For a list, validarListaEmail
 * cuts it with pedacosListaEmail and hands each piece to validarEmail, stopping at the first one
 * refused; these checks only read their arguments.
 */
#include "proforma/U_Notify.h"

#include "platform/ui/SysUtils.h"

namespace vexor::proforma {

namespace {

// 62 characters as the original lists them ("*" stands twice); the spacing
// tilde and circumflex (U+02DC, U+02C6), not "~" and "^".
const QString kRecusados = QStringLiteral(
    "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>\u02DC\u02C6´ªº+¹²³");

} // namespace

bool TEntidade::adicionarTag(std::unique_ptr<TTag> tag)
{
    if (!ListaTags)
        ListaTags = std::make_unique<TagList>();
    // The key is taken before the move below, which leaves tag null.
    const QString chave = tag->variavel.toString();
    ListaTags->AddObject(chave, std::move(tag));
    return true;
}

bool TEntidade::adicionarTag(const db::Variant &variavel, const db::Variant &valor)
{
    auto tag = std::make_unique<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(std::move(tag));
}

bool validarEmail(const QString &email)
{
    if (email.size() < 8)
        return false;
    if (email.count(QLatin1Char('@')) != 1)
        return false;
    if (!email.contains(QLatin1Char('.')))
        return false;
    for (const QChar c : {email.front(), email.back()})
        if (c == QLatin1Char('.') || c == QLatin1Char('@'))
            return false;
    // The end checks above put the "@" strictly inside the text, so both neighbours exist and
    // neither at() goes out of range.
    const int arroba = email.indexOf(QLatin1Char('@'));
    if (email.at(arroba - 1) == QLatin1Char('.') || email.at(arroba + 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : email)
        if (kRecusados.contains(c))
            return false;
    return true;
}

QStringList pedacosListaEmail(const QString &lista)
{
    // Empty parts are kept, so an empty list gives one empty piece, which validarEmail refuses for
    // its length.
    return ui::Trim(lista).split(QLatin1Char(';'));
}

bool validarListaEmail(const QString &lista)
{
    for (const QString &pedaco : pedacosListaEmail(lista))
        if (!validarEmail(pedaco))
            return false;
    return true;
}

} // namespace vexor::proforma
