#pragma once
// The page model of the stand-alone guide and certificate of the Olvencia
// plant: product rows typed on the stand-alone screen, a footer block at fixed
// lines closing every page, a row of asterisks after the last product and the
// observation in 126-character rows padded with "X" to the last row of the
// area. One engine; the two forms differ by the constants of DocumentoAvulso.
#include "printing/core/TF_CertificadoInspecaoAvulsa.h"

namespace vexor::printing::avulso {

struct FooterLayout {
    int linhaTotais, colNota, colSerie, colVolume, volumeWidth, colGraus;
    int linhaRemetente, colRemetente;
    int linhaConsignatario, colConsignatario;
    int linhaOrigem, colOrigem, colEmbarcador;
    int linhaTransporte, colTransporte, colDestino;
    int linhaLacre, colHora, colLacre;
    int linhaVias, colVias;
    int linhaData, colDia, colMes, colAno;
    const char *formatoAno;        // "YYYY" or "YY"
    int linhaPonto, colPonto;      // 0: no boarding point
    int linhaCarimbo, colCarimbo;  // 0: no "CARIMBO OFICIAL"
    int colCidade;                 // 0: no city (on the date line)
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
    FooterLayout footer;
};

// Prints one document on Form.RDprint1; reads the screen, writes nothing on it.
void imprime(TF_CertificadoInspecaoAvulsa &Form, const DocumentoAvulso &layout);

} // namespace vexor::printing::avulso
