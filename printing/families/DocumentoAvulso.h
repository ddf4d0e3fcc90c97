#pragma once
// The page model of the stand-alone guide and certificate of the Olvencia
// plant: product rows typed on the stand-alone screen, a footer block at fixed
// lines closing every page, a row of asterisks after the last product and the
// observation in 126-character rows padded with "X" to the last row of the
// area. One engine; the two forms differ by the constants of DocumentoAvulso.
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

#include <span>

namespace vexor::printing::avulso {

// Where a footer cell's text comes from.
enum class Rodape {
    Nota,          // Edit8
    Serie,         // Edit9
    Peso,          // page weight total ",0.000" in 15
    Volume9,       // page volume total ",0.00" in 9
    Volume10,      // in 10
    Graus,         // Edit10 " " Edit11
    Ponto,         // Edit12
    Remetente,     // Edit13, read once
    Carimbo,       // "CARIMBO OFICIAL"
    Consignatario, // Edit2, read once
    Origem,        // Edit14
    Embarcador,    // Edit15, read once
    Transporte,    // Edit3
    Destino,       // Edit4, read once
    Hora,          // Edit5
    Lacre,         // Edit6 " / " Edit14
    Vias,          // Edit7
    Cidade,        // DESCRICAO_CIDADE of Q_Empresa
    Dia,           // today "DD" (0x10)
    Mes,           // its month's name (0x10)
    Ano2,          // "YY" (0x10)
    Ano4,          // "YYYY" (0x10)
};

struct Celula {
    Rodape fonte;
    int linha;
    int coluna;
};

struct DocumentoAvulso {
    int firstLine;
    int itemRows;             // item rows a page
    int observationRows;      // rows a page for the observation
    int colDescricao, colVolume, volumeWidth, colNatureza;
    bool stepFourAlways;      // else only with memo lines or room left
    int asteriscos, colAsteriscos;
    bool obsPrefix;           // "OBS:" before the observation
    int colObservacao;
    bool continua;            // "CONTINUA..." at the last item line on every break
    std::span<const Celula> rodape;
};

// Prints one document on Form.RDprint1; reads the screen, writes nothing on it.
void imprime(TF_CertificadoInspecaoAvulsa &Form, const DocumentoAvulso &layout);

} // namespace vexor::printing::avulso
