/*
 * Trims, pads and justifies text for fixed-width print lines, and names months and splits
 * date-times, through free functions that share no state and leave their arguments unchanged.
 */
#include "frame/Rotinas.h"

namespace vexor::frame {

namespace {

constexpr const char *kMeses[12] = {
    "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro",
};

const QChar kBlank = QLatin1Char(' ');

} // namespace

QString RTrim(const QString &Texto)
{
    qsizetype end = Texto.size();
    while (end > 0 && Texto[end - 1] == kBlank)
        --end;
    return Texto.left(end);
}

QString LTrim(const QString &Texto)
{
    qsizetype start = 0;
    while (start < Texto.size() && Texto[start] == kBlank)
        ++start;
    return Texto.mid(start);
}

QString AllTrim(const QString &Texto)
{
    return LTrim(RTrim(Texto));
}

QString Replicate(QChar Caractere, int Quantidade)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString ReplicateStr(const QString &Texto, int Quantidade)
{
    return Quantidade > 0 ? Texto.repeated(Quantidade) : QString();
}

// With Tamanho 8, " ab " counts as 4 characters, so 4 blanks go before "ab" and the result is 6
// long, not 8.
QString AlinhaDireita(const QString &Texto, int Tamanho)
{
    // The blanks are counted on the untrimmed text, as the print layouts expect.
    return Replicate(kBlank, Tamanho - int(Texto.size())) + AllTrim(Texto);
}

QString NomeMes(std::uint8_t Mes)
{
    if (Mes < 1 || Mes > 12)
        return {};
    return QString::fromUtf8(kMeses[Mes - 1]);
}

TDataHora DecodificaDataHora(ui::TDateTime DataHora)
{
    int y, m, d, h, n, s, z;
    ui::DecodeDateTime(DataHora, y, m, d, h, n, s, z);
    return {std::uint16_t(y), std::uint16_t(m), std::uint16_t(d), std::uint16_t(h),
            std::uint16_t(n), std::uint16_t(s), std::uint16_t(z)};
}

// The parts are read in the date-time's own time zone; nothing is converted.
TDataHora DecodificaDataHora(const QDateTime &DataHora)
{
    const QDate d = DataHora.date();
    const QTime t = DataHora.time();
    return {std::uint16_t(d.year()), std::uint16_t(d.month()), std::uint16_t(d.day()), std::uint16_t(t.hour()),
            std::uint16_t(t.minute()), std::uint16_t(t.second()), std::uint16_t(t.msec())};
}

QString Justifica(const QString &Texto, int Largura)
{
    const int L = int(Texto.size());
    if (L >= Largura)
        return Largura > 0 ? Texto.left(Largura) : QString();
    if (!Texto.contains(kBlank))
        return Texto;
    // The blanks go after the first gaps met from the left, not evenly: the
    // printed forms were laid out with this spacing.
    QString S = Texto;
    // P is the 1-based start of the text not yet searched, and C the place of the next blank
    // counted from P. Each insertion moves P past the widened gap. Once no gap is left, C is 0 and
    // P grows by one with the text, so the remaining blanks all go before the last word: "a b c"
    // at width 8 becomes "a  b c", then "a  b  c", then "a  b   c".
    int P = 1;
    for (int k = 0; k < Largura - L; ++k) {
        const QString window = P <= S.size() ? S.mid(P - 1, L) : QString();
        const int C = int(window.indexOf(kBlank)) + 1; // 0 when none
        const int at = std::min(P + C, int(S.size()) + 1);
        S.insert(at - 1, kBlank);
        P = P + C + 1;
    }
    return S;
}

} // namespace vexor::frame
