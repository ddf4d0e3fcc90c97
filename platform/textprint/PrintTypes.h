#pragma once
// Value types of the line/column text printer: font sets, colours, the
// geometry ordinals of the printer properties and the geometry a text was
// written with.
//
// Font set (16 bits). Bits 0x10..0x100 choose the pitch, the lower four the
// style; a set with no pitch member gets the printer's default pitch added
// (TRDprint::effectiveFontSet). When several pitch members are set, the
// lowest bit wins.
//   0x01 italic   0x02 underline   0x04 strike-out   0x08 bold
//   0x10 10 cpi   0x20 12 cpi      0x40 17 cpi (condensed)
//   0x80 20 cpi   0x100 5 cpi (expanded)
// Positions are always counted in the writing printer's own grid (its
// FonteTamanhoPadrao and TamanhoQteLPP); the font set only sets the pitch
// and style the glyphs are drawn with from that position on.
#include <QtGlobal>

namespace vexor::textprint {

using FontSet = quint16;

namespace font {
inline constexpr FontSet kItalic = 0x01;
inline constexpr FontSet kUnderline = 0x02;
inline constexpr FontSet kStrikeOut = 0x04;
inline constexpr FontSet kBold = 0x08;
inline constexpr FontSet kPitch10 = 0x10;
inline constexpr FontSet kPitch12 = 0x20;
inline constexpr FontSet kPitch17 = 0x40;
inline constexpr FontSet kPitch20 = 0x80;
inline constexpr FontSet kPitch05 = 0x100;
inline constexpr FontSet kPitchMask = 0x1F0;
inline constexpr FontSet kStyleMask = 0x0F;
} // namespace font

// A colour as 0x00BBGGRR (red in the low byte); values with a high byte
// (system colours, none) stand for the printer's own font colour.
using TColor = qint32;
inline constexpr TColor kColorNone = 0x1FFFFFFF;
inline constexpr TColor kColorBlack = 0x00000000;

// TamanhoQteLPP: ordinal 0 = 6, ordinal 1 = 8 lines per inch.
enum class LinesPerInch : int { Seis = 0, Oito = 1 };

// FonteTamanhoPadrao: ordinal 0 = 5, 1 = 10, 2 = 12, 3 = 17, 4 = 20
// characters per inch.
enum class CharSize : int { S05cpp = 0, S10cpp = 1, S12cpp = 2, S17cpp = 3, S20cpp = 4 };

constexpr double linesPerInch(LinesPerInch lpp) { return lpp == LinesPerInch::Oito ? 8.0 : 6.0; }

constexpr double charsPerInch(CharSize size)
{
    switch (size) {
    case CharSize::S05cpp: return 5.0;
    case CharSize::S10cpp: return 10.0;
    case CharSize::S12cpp: return 12.0;
    case CharSize::S17cpp: return 17.0;
    case CharSize::S20cpp: return 20.0;
    }
    return 10.0;
}

// The pitch member of the font set that matches a default character size.
constexpr FontSet pitchMember(CharSize size)
{
    switch (size) {
    case CharSize::S05cpp: return font::kPitch05;
    case CharSize::S10cpp: return font::kPitch10;
    case CharSize::S12cpp: return font::kPitch12;
    case CharSize::S17cpp: return font::kPitch17;
    case CharSize::S20cpp: return font::kPitch20;
    }
    return font::kPitch10;
}

// Characters per inch of a font set's pitch; 0 when it holds no pitch member.
constexpr double fontSetPitch(FontSet set)
{
    if (set & font::kPitch10) return 10.0;
    if (set & font::kPitch12) return 12.0;
    if (set & font::kPitch17) return 17.0;
    if (set & font::kPitch20) return 20.0;
    if (set & font::kPitch05) return 5.0;
    return 0.0;
}

// The geometry of the printer that wrote a text or started a page, taken at
// that moment: later property writes do not move what is already on a page.
struct PrinterGeometry {
    int lines = 66;                 // TamanhoQteLinhas
    int columns = 80;               // TamanhoQteColunas
    double linesPerInch = 6.0;      // from TamanhoQteLPP
    double charsPerInch = 10.0;     // from FonteTamanhoPadrao

    friend bool operator==(const PrinterGeometry &, const PrinterGeometry &) = default;
};

} // namespace vexor::textprint
