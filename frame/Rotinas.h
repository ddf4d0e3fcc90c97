#pragma once
// Text routines of the print procedures for fixed-width pages: right
// alignment in a field, trimming, runs of a character or a text, the
// Portuguese month name, the parts of a date and time, and a justification
// that widens a line by inserting blanks.
//
// A blank here is the space character only: tabs, line breaks and other
// white space are ordinary characters. Lengths and positions count UTF-16
// characters (as QString does), positions from 1. No routine raises for any
// text or count.
#include "platform/ui/SysUtils.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vexor::frame {

struct TDataHora {
    std::uint16_t Ano;
    std::uint16_t Mes;
    std::uint16_t Dia;
    std::uint16_t Hora;
    std::uint16_t Minuto;
    std::uint16_t Segundo;
    std::uint16_t Milissegundo;
};

// Blanks (Tamanho minus the length of the untrimmed Texto), then Texto
// trimmed; a Texto as long as Tamanho or longer is returned trimmed, never cut.
QString AlinhaDireita(const QString &Texto, int Tamanho);
// RTrim, then LTrim.
QString AllTrim(const QString &Texto);
QString LTrim(const QString &Texto);
QString RTrim(const QString &Texto);
// Quantidade copies; empty for 0 or less.
QString Replicate(QChar Caractere, int Quantidade);
QString ReplicateStr(const QString &Texto, int Quantidade);
// "Janeiro" .. "Dezembro"; empty outside 1..12.
QString NomeMes(std::uint8_t Mes);
// Year, month, day, hour, minute, second and millisecond of a date-time.
TDataHora DecodificaDataHora(ui::TDateTime DataHora);
TDataHora DecodificaDataHora(const QDateTime &DataHora);
// Widens Texto to Largura by inserting blanks after its first blanks, from
// the left; a text at least Largura long is cut to Largura; a text with no
// blank is returned unchanged.
QString Justifica(const QString &Texto, int Largura);

} // namespace vexor::frame
