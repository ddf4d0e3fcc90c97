/*
 * Binds lists of enumeration value names to a contract name and a namespace, and exposes the
 * result as read-only descriptor tables. Each list is a constexpr array, a row of kEnums ties that
 * array to its contract identity, and freightEnums hands out the whole table; kArrays and
 * freightEnumArrays do the same for the one array type. A list without a row stays invisible
 * outside, because the arrays live in an unnamed namespace. Everything is constant data with
 * static lifetime, so the accessors share no mutable state and need no call order.
 */
#include "contracts/freight/Enumerations.h"

#include <string_view>

namespace vexor::contracts::freight {
namespace {

using soap::Kind;

// The strings hold the bare dotted namespace, with the DataContract kind beside them, not a full
// URI. kNsEnumeradores and kNsEnumerador differ by two letters yet stand for different namespaces,
// and a row that picks the wrong one still compiles.
constexpr soap::Namespace kNsEnumeradores{soap::NsKind::DataContract, "Dominio.Enumeradores"};
constexpr soap::Namespace kNsEnumerador{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Enumerador"};
constexpr soap::Namespace kNsEmbarcadorEnumeradores{soap::NsKind::DataContract, "Dominio.ObjetosDeValor.Embarcador.Enumeradores"};

// Dominio.Enumeradores
constexpr std::string_view kTipoServico[] = {
    /*   0 */ "Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal",
    /*   5 */ "TransporteDePessoas", "TransporteDeValores", "ExcessoDeBagagem",
};
constexpr std::string_view kTipoCTE[] = {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"};
// The number at the start of a row is the zero-based index of that row's first name:
// EmitidoContingencia is 10, so EventoInclusaoMotoristaEnviado is 12. The compiler does not check
// these numbers. A dropped comma would also go unnoticed, since adjacent literals merge into one
// name and each later name moves down by one.
constexpr std::string_view kStatusMDFe[] = {
    /*   0 */ "Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado",
    /*   5 */ "EmEncerramento", "Encerrado", "EmCancelamento", "Cancelado", "Rejeicao",
    /*  10 */ "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado",
};
constexpr std::string_view kTipoDocumentoCTe[] = {"NFe", "NF", "Outros"};
// Shares only NFe at index 0 with kTipoDocumentoCTe; index 1 is CTe here and NF there.
constexpr std::string_view kTipoDocumentoAnulacao[] = {"NFe", "CTe", "CTouNF"};
constexpr std::string_view kOpcaoSimNao[] = {"Nao", "Sim", "Todos"};
constexpr std::string_view kTipoAverbacaoCTe[] = {"Autorizacao", "Cancelamento"};
// The underscore in A_Pagar belongs to the value name. kModalidadePagamentoFrete repeats these
// three names at the same indexes and adds NaoDefinido at 3, so an index converts from this list
// to that one, but 3 has no way back.
constexpr std::string_view kTipoPagamento[] = {"Pago", "A_Pagar", "Outros"};
constexpr std::string_view kTipoDocumentoAverbacao[] = {"Conhecimento", "OrdemServico"};
// The contract name of this list ends in CTE, as TipoCTE does, while TipoAverbacaoCTe and
// StatusAverbacaoCTe end in CTe. XML names are case-sensitive, so the two endings are not
// interchangeable.
constexpr std::string_view kFormaAverbacaoCTE[] = {"Definitiva", "Provisoria"};
constexpr std::string_view kStatusAverbacaoCTe[] = {
    /*   0 */ "Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao",
    /*   5 */ "AgCancelamento", "Rejeicao", "Todos",
};
// NaoInformado at 0 pushes the parties one place up compared with kTipoSeguro: Remetente is 1 here
// and 0 there, Destinatario 4 here and 3 there. Subtracting one works just for 1 to 4; index 5 is
// Intermediario, while 4 in kTipoSeguro is already taken by Destinatario's successor Emitente_CTE.
constexpr std::string_view kTipoTomador[] = {
    /*   0 */ "NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario",
    /*   5 */ "Intermediario", "Outros",
};
constexpr std::string_view kTipoPropostaFeeder[] = {"Mercosul", "Alianca", "HSBR", "Outros"};
constexpr std::string_view kTipoSeguro[] = {
    /*   0 */ "Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE",
    /*   5 */ "Tomador_Servico",
};
constexpr std::string_view kTipoRateioProdutos[] = {"Nenhum", "Peso", "Valor"};
constexpr std::string_view kTipoImpressao[] = {"Retrato", "Paisagem"};
// Nenhum holds index 0 so that Producao is 1 and Homologacao is 2. Removing it would make index 1
// mean Homologacao, swapping the live environment for the test one without any compile error.
constexpr std::string_view kTipoAmbiente[] = {"Nenhum", "Producao", "Homologacao"};
constexpr std::string_view kTipoProprietarioVeiculo[] = {"TACAgregado", "TACIndependente", "Outros"};
constexpr std::string_view kTipoPessoa[] = {"Fisica", "Juridica"};
// M3 is a prefix of M3_ST, so values must be compared whole. The identifier joins the two parts of
// the contract name Enumeradores.UnidadeMedida, as a C++ identifier cannot contain the dot.
constexpr std::string_view kEnumeradoresUnidadeMedida[] = {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"};

// Dominio.ObjetosDeValor.Enumerador
constexpr std::string_view kOrgaoEmissorRG[] = {
    /*   0 */ "Nenhum", "SSP", "CNH", "MMA", "DIC",
    /*   5 */ "POF", "IFP", "POM", "IPF", "SES",
    /*  10 */ "MAE", "MEX", "SJS", "SJ", "SPTC",
    /*  15 */ "SECC", "SEJUSP",
};

// Dominio.ObjetosDeValor.Embarcador.Enumeradores
constexpr std::string_view kTipoTipoSubareaCliente[] = {
    /*   0 */ "Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento",
    /*   5 */ "Descarregamento",
};
// Holds 117 names, indexes 0 to 116. NaoInformada at 0 and NaoPossuiIntegracao at 1 are separate
// answers: not stated, and stated to be none. The names are unsorted, which rules out a binary
// search, and some of them begin with another complete name from the list. Insert in the middle
// and the tail moves: a new name at 50 would shift the 67 entries from 50 to 116, so appending is
// the way to keep existing indexes.
constexpr std::string_view kTipoIntegracao[] = {
    /*   0 */ "NaoInformada", "NaoPossuiIntegracao", "Avior", "FTP", "Email",
    /*   5 */ "Avon", "Natura", "OpenTech", "AngelLira", "SemParar",
    /*  10 */ "BrasilRisk", "Buonny", "NOX", "Carrefour", "GoldenService",
    /*  15 */ "GPA", "CIOT", "BuonnyRNTRC", "Ortec", "APIGoogle",
    /*  20 */ "VezazUzoveravudCIOT", "Magalog", "MundialRisk", "DiariaMotoristaProprio", "Piracanjuba",
    /*  25 */ "OnixSat", "Trafegus", "Marfrig", "Minerva", "Sascar",
    /*  30 */ "Logiun", "InteliPost", "GPAMDFe", "Target", "Raster",
    /*  35 */ "GPAEscrituracaoCTe", "VezazUzoveravud", "MagalogMDFe", "Omnilink", "Autotrac",
    /*  40 */ "UnileverFourKites", "Digibee", "Sighra", "Telerisco", "Krona",
    /*  45 */ "CargoX", "BrasilRiskGestao", "PH", "Infolog", "Ravex",
    /*  50 */ "SmartTracking", "MagalogEscrituracao", "Riachuelo", "Boticario", "MercadoLivre",
    /*  55 */ "Repom", "MixTelematics", "SaintGobain", "Toledo", "A52",
    /*  60 */ "Intercement", "Adagio", "PagBem", "Trizy", "ANTT",
    /*  65 */ "Qbit", "AX", "Sefaz", "Positron", "Ultragaz",
    /*  70 */ "GVSAT", "Kaboo", "SAD", "Correios", "SystemSat",
    /*  75 */ "Getrak", "Michelin", "KuehneNagel", "Dansales", "DBTrans",
    /*  80 */ "Emillenium", "DTe", "MicDta", "VTEX", "TelhaNorte",
    /*  85 */ "Vtrack", "QualP", "CadastrosMulti", "Totvs", "Gadle",
    /*  90 */ "Cobasi", "A2", "Pamcard", "Onetrust", "MarfrigOrdemEmbarque",
    /*  95 */ "InforDoc", "Sintegra", "Isis", "Magalu", "GSW",
    /* 100 */ "DPA", "DPACiot", "CTASmart", "Havan", "Frota162",
    /* 105 */ "Dexco", "Spytruck", "Intercab", "Link", "RastreamentoCSX",
    /* 110 */ "Traffilog", "Protheus", "Unilever", "NSTech", "Simonetti",
    /* 115 */ "Marisa", "Deca",
};
constexpr std::string_view kTipoUltimoPontoRoteirizacao[] = {
    /*   0 */ "Todos", "Retornando", "AteOrigem", "PontoMaisDistante",
};
// Three values stand under the contract name Vazio, so the list is not empty. The contract name is
// the string in kEnums; renaming only this array and its use there leaves the contract as it is.
constexpr std::string_view kVazio[] = {"Todos", "Ida", "Volta"};
constexpr std::string_view kTipoModal[] = {
    /*   0 */ "Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario",
    /*   5 */ "Dutoviario", "Multimodal",
};
constexpr std::string_view kTipoArea[] = {"Raio", "Poligono", "Ponto"};
constexpr std::string_view kModoCompraValePedagioTarget[] = {
    /*   0 */ "CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais",
};
constexpr std::string_view kTipoVeiculo[] = {"Tracao", "Reboque"};
constexpr std::string_view kTipoMotorista[] = {"Todos", "Proprio", "Terceiro"};
// Both neutral values stand at the front, Nenhum at 0 and Outro at 1, so the actual relationships
// start at 2 with Pai and end at 17 with Esposo.
constexpr std::string_view kTipoParentesco[] = {
    /*   0 */ "Nenhum", "Outro", "Pai", "Mae", "Filhos",
    /*   5 */ "Irmao", "Avo", "Neto", "Tio", "Sobrinho",
    /*  10 */ "Bisavo", "Bisneto", "Primo", "Trisavo", "Trineto",
    /*  15 */ "TioAvo", "SobrinhoNeto", "Esposo",
};
constexpr std::string_view kTipoRodado[] = {
    /*   0 */ "NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN",
    /*   5 */ "Utilitario", "Outros",
};
// Terceiros is plural here and singular in kTipoMotorista, and Proprio is 0 here but 1 there.
// Neither the text nor the index of one list can stand in for the other.
constexpr std::string_view kTipoPropriedadeVeiculo[] = {"Proprio", "Terceiros"};
constexpr std::string_view kTipoCarroceria[] = {
    /*   0 */ "NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer",
    /*   5 */ "Utilitario", "Sider", "Todos",
};
constexpr std::string_view kTipoPropriedadeContainer[] = {"Nenhum", "Proprio", "Soc"};
// Index order is not order of progress: AgIntegracao at 12 and EmTransbordo at 13 come after
// Encerrada at 10 and Cancelada at 11, so a less-than test on indexes cannot tell how far a load
// has come. Todas at 15 is not the end of the list either, as PermiteCTeManual follows at 16; a
// loop that stops at Todas would miss it.
constexpr std::string_view kSituacaoCarga[] = {
    /*   0 */ "NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe",
    /*   5 */ "PendeciaDocumentos", "AgImpressaoDocumentos", "ProntoTransporte", "EmTransporte", "LiberadoPagamento",
    /*  10 */ "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo", "Anulada",
    /*  15 */ "Todas", "PermiteCTeManual",
};
// Describes the cancellation, not the load, though names overlap with kSituacaoCarga: Cancelada is
// 2 here and 11 there, Anulada 4 here and 14 there. Finished outcomes sit among waiting states, so
// an outcome has to be tested by name or exact index and not by range.
constexpr std::string_view kSituacaoCancelamentoCarga[] = {
    /*   0 */ "AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada",
    /*   5 */ "Reprovada", "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe",
    /*  10 */ "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada",
};
// Upper-case names stand beside ValorKM and ValorKMExcedente. Folding case before writing a value
// would alter those two, so the text must be passed on as it stands.
constexpr std::string_view kTipoComponenteFrete[] = {
    /*   0 */ "TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE",
    /*   5 */ "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente",
    /*  10 */ "CLIENTE", "PISCONFIS", "INCONSISTENTE",
};
constexpr std::string_view kAcondicionamentoCarga[] = {
    /*   0 */ "NaoDefinido", "Paletizado", "Estivado", "Pendurado", "Granel",
    /*   5 */ "Outros",
};
// The first three names and indexes equal those of kSituacaoNFeSefaz: Autorizada 0, Cancelada 1,
// Denegada 2. From Rejeitada at 3 up to AnuladoGerencialmente at 17 there is no counterpart.
// Anulado at 10 and AnuladoGerencialmente are distinct states, although one name starts with the
// other.
constexpr std::string_view kSituacaoCTeSefaz[] = {
    /*   0 */ "Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente",
    /*   5 */ "Enviada", "Inutilizada", "EmDigitacao", "EmCancelamento", "EmInutilizacao",
    /*  10 */ "Anulado", "AguardandoAssinatura", "AguardandoAssinaturaCancelamento", "AguardandoAssinaturaInutilizacao", "AguardandoEmissaoEmail",
    /*  15 */ "AguardandoNFSe", "ContingenciaFSDA", "AnuladoGerencialmente",
};
// Cancelamento is 0 here but 1 in kTipoAverbacaoCTe, where Autorizacao comes first.
constexpr std::string_view kTipoCancelamentoCarga[] = {"Cancelamento", "Anulacao"};
constexpr std::string_view kDirecaoViagemMultimodal[] = {"Todos", "Norte", "Sul", "Leste", "Oeste"};
constexpr std::string_view kUsoMaterial[] = {"Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado"};
constexpr std::string_view kSituacaoFilial[] = {
    /*   0 */ "SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios",
    /*   5 */ "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro",
};
// A three-way choice that does not reduce to a flag. SempreIncluir is 1 and NuncaIncluir is 2, so
// a non-zero test would treat opposite instructions alike; 0 means neither of them but UsarPadrao.
constexpr std::string_view kTipoInclusaoPedagioBaseCalculoICMS[] = {
    /*   0 */ "UsarPadrao", "SempreIncluir", "NuncaIncluir",
};
// Runs from 0 to 55. Outros sits inside the list at 38, with specific vessel types after it, so it
// cannot serve as an end marker. LançamentoDeLinhas at 50 contains a non-ASCII letter, which makes
// its bytes depend on the source and execution character sets.
constexpr std::string_view kTipoEmbarcacao[] = {
    /*   0 */ "Nenhum", "Alvarenga", "Barcaca", "BarcacaPropulsada", "Cargueiro",
    /*   5 */ "CatamaraMisto", "CatamaraPassageiros", "ChataCargueira", "ChataGraneleira", "ChataMista",
    /*  10 */ "ChataTanque", "Empurrador", "Estimulacao", "FerryBoat", "Flotel",
    /*  15 */ "Flutuante", "CabreaGuindaste", "LanchaMista", "LanchaPassageiros", "LanchaPratico",
    /*  20 */ "ManuseioDeEspias", "Pesquisa", "Rebocador", "Suprimento", "Transbordador",
    /*  25 */ "CargaPesada", "Frigorifico", "Glp", "Graneleiro", "MineroPetroleiro",
    /*  30 */ "MultiProposito", "NavioCisterna", "Passageiros", "Petroleiro", "PortaConteiner",
    /*  35 */ "TanqueQuimico", "RoRo", "Draga", "Outros", "Balsa",
    /*  40 */ "Dsv", "Swath", "Rov", "Ahts", "Ut4000",
    /*  45 */ "Ut750", "Rsv", "TanqueGlp", "PatrolVessel", "TanqueGnl",
    /*  50 */ "LançamentoDeLinhas", "BarcoAMotor", "BalsaMotorizada", "Mpsv", "Pesqueiro",
    /*  55 */ "Psv",
};
// Resembles kTipoServico and kTipoServicoMultimodal, but spelling and position differ. Redespacho
// is 3 here, 2 in kTipoServico and 6 in kTipoServicoMultimodal; subcontracting is SubContratada
// here, SubContratacao and Subcontratacao in the other two. Converting between them takes an
// explicit mapping.
constexpr std::string_view kTipoServicoCarga[] = {
    /*   0 */ "Normal", "SubContratada", "NormalESubContratada", "Redespacho", "RedespachoIntermediario",
    /*   5 */ "SVMProprio", "SVMTerceiro", "Feeder", "NaoInformado",
};
constexpr std::string_view kTipoOperacaoNotaFiscal[] = {"Entrada", "Saida"};
// Outros leads at index 0, where kTipoTomador and kTipoRodado put it last, so a zero index already
// means Outros and not an unset value.
constexpr std::string_view kEstadoCivil[] = {
    /*   0 */ "Outros", "Solteiro", "Casado", "Divorciado", "Desquitado",
    /*   5 */ "Viuvo",
};
// Domingo is 0 and Sabado is 6, the same numbering as tm_wday in the C library, so a weekday from
// there can index this list directly. This is also the item type of ArrayOfDiaSemana in kArrays.
constexpr std::string_view kDiaSemana[] = {
    /*   0 */ "Domingo", "Segunda", "Terca", "Quarta", "Quinta",
    /*   5 */ "Sexta", "Sabado",
};
constexpr std::string_view kTipoFilial[] = {"Filial", "Matriz", "Agencia"};
constexpr std::string_view kTipoFavorecidoCIOT[] = {"Transportador", "Motorista"};
// The grouped and individual variants follow no regular pattern: 1 and 2 are grouped, 3 and 4
// individual, and the pedido variants are the outer pair, 1 and 4. EmitePorNotaFiscalAgrupada at 2
// is also the beginning of the name at 5, so a prefix test would confuse the two.
constexpr std::string_view kTipoEmissaoCTeDocumentos[] = {
    /*   0 */ "NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual", "EmitePorPedidoIndividual",
    /*   5 */ "EmitePorNotaFiscalAgrupadaEntrePedidos",
};
constexpr std::string_view kRegimeTributario[] = {
    /*   0 */ "NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido",
};
constexpr std::string_view kEscolaridade[] = {
    /*   0 */ "SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior", "PosGraduacao",
    /*   5 */ "Mestrado", "Doutorado",
};
// Poupança has eight letters, but in UTF-8 its string_view has size 9, because the ç takes two
// bytes. Length limits and comparisons work on bytes, and the accented spelling does not match a
// plain c.
constexpr std::string_view kTipoContaBanco[] = {"Nenhum", "Corrente", "Poupança", "Salario"};
constexpr std::string_view kTipoPagamentoCIOT[] = {"SemPgto", "Cartao", "Deposito", "Transferencia"};
constexpr std::string_view kParametroRateioFormula[] = {
    /*   0 */ "todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria",
    /*   5 */ "porCTe", "porValorCTe", "MetroCubico", "porFracionadaTonelada", "porFracionadaMetroCubico",
    /*  10 */ "PesoLiquido", "Volume",
};
// CTEAquaviario has a capital E, unlike CTeRodoviario and CTeMultimodal just before it;
// case-sensitive matching keeps them apart from any respelled form.
constexpr std::string_view kTipoCobrancaMultimodal[] = {
    /*   0 */ "Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal",
    /*   5 */ "CTEAquaviario",
};
// PortoPorta at 1 and PortaPorto at 2 are mirror images that differ in two letters, so exchanging
// them reverses the route and still compiles.
constexpr std::string_view kModalPropostaMultimodal[] = {
    /*   0 */ "Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto",
};
// Reboque is 3 and Tracao is 4, the reverse of their order in kTipoVeiculo, where Tracao is 0 and
// Reboque is 1. Adding a fixed offset to convert would swap the two.
constexpr std::string_view kTipoModeloVeicularCarga[] = {
    /*   0 */ "SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao",
};
constexpr std::string_view kIndicadorIE[] = {"ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"};
constexpr std::string_view kTipoServicoMultimodal[] = {
    /*   0 */ "Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario", "VinculadoMultimodalTerceiro",
    /*   5 */ "VinculadoMultimodalProprio", "Redespacho",
};
constexpr std::string_view kTipoPropostaMultimodal[] = {
    /*   0 */ "Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS",
    /*   5 */ "TakePayFeeder", "TAkePayCabotagem", "NoShowCabotagem", "FaturamentoContabilidade",
};
constexpr std::string_view kIndicativoColetaEntrega[] = {"NaoInformado", "Coleta", "Entrega"};
constexpr std::string_view kTipoComercial[] = {
    /*   0 */ "NaoComercial", "Vendedor", "Gerente", "Supervisor", "GerenteNacional",
    /*   5 */ "GerenteRede", "GerenteArea", "Promotor", "SupervisorDanone",
};
constexpr std::string_view kSituacaoRetornoFreteRota[] = {
    /*   0 */ "Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga", "NaoEncontrouModeloVeicularCarga",
    /*   5 */ "MaisQueUmaTabelaParaRota",
};
constexpr std::string_view kTipoCanhoto[] = {"Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe"};
constexpr std::string_view kSituacaoDigitalizacaoCanhoto[] = {
    /*   0 */ "Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada",
    /*   5 */ "Cancelada",
};
// Tracks the receipt itself, while kSituacaoDigitalizacaoCanhoto tracks its scanned copy, so one
// receipt can have a state in both lists. Index 3 is RecebidoFisicamente here and Digitalizado
// there, and the cancelled state is Cancelado at 8 against Cancelada at 5.
constexpr std::string_view kSituacaoCanhoto[] = {
    /*   0 */ "Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado",
    /*   5 */ "EntregueMotorista", "EnviadoCliente", "RecebidoCliente", "Cancelado",
};
// kPagamentoMaritimo has the same three names one place higher, because NaoDefinido comes first
// there: Prepaid is 1 here and 2 there. This list has no value for undefined, so index 0 already
// means Collect.
constexpr std::string_view kFretePrepaid[] = {"Collect", "Prepaid", "PrepaidAbroad"};
constexpr std::string_view kTipoTrafego[] = {"Proprio", "Mutuo", "Rodoferroviario", "Rodoviario"};
constexpr std::string_view kFerroviaResponsavel[] = {"FerroviaOrigem", "FerroviaDestino"};
// Up to Im15 the index is the number in the name minus one, as in Im01 at 0 and Im15 at 14. Im99
// breaks that rule at index 15, so the number cannot be computed from the index for the last
// entry.
constexpr std::string_view kInformacaoManuseio[] = {
    /*   0 */ "Im01", "Im02", "Im03", "Im04", "Im05",
    /*   5 */ "Im06", "Im07", "Im08", "Im09", "Im10",
    /*  10 */ "Im11", "Im12", "Im13", "Im14", "Im15",
    /*  15 */ "Im99",
};
constexpr std::string_view kUnidadeDeMedidaCTeAereo[] = {
    /*   0 */ "Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades",
};
constexpr std::string_view kTipoOutroDocumento[] = {"Declaracao", "Dutoviario", "Outros"};
constexpr std::string_view kModeloNotaFiscal[] = {"NFModelo01Avulsa", "Produtor"};
constexpr std::string_view kClassificacaoNFe[] = {
    /*   0 */ "Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos",
    /*   5 */ "GrandesVolumes", "MateriaPrima", "Retira", "VM",
};
constexpr std::string_view kTipoIMO[] = {"Todos", "ApenasIMO", "TodosDocumentos"};
constexpr std::string_view kSituacaoTrackingDocumentacao[] = {"Todos", "SemRegistros", "TodosRegistros"};
constexpr std::string_view kTipoProbe[] = {"NaoDefinido", "Probe", "Termografo"};
constexpr std::string_view kSituacaoAlteracaoPedido[] = {
    /*   0 */ "AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada",
};
// Index 0 is Cancelada, a completed cancellation. A zero-initialised index would thus read as
// success, so a caller has to record separately that no answer has arrived yet.
constexpr std::string_view kRetornoSolicitacaoCancelamento[] = {
    /*   0 */ "Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao",
};
constexpr std::string_view kTipoTrackingDocumentacao[] = {"Todos", "Cabotagem", "Feeder"};
constexpr std::string_view kTipoPedido[] = {"Entrega", "Coleta", "Reentrega"};
constexpr std::string_view kPagamentoMaritimo[] = {"NaoDefinido", "Collect", "Prepaid", "PrepaidAbroad"};
constexpr std::string_view kSituacaoNFeSefaz[] = {"Autorizada", "Cancelada", "Denegada"};
constexpr std::string_view kModalidadePagamentoFrete[] = {"Pago", "A_Pagar", "Outros", "NaoDefinido"};
constexpr std::string_view kTipoCalculoCargaFracionada[] = {"Nenhum", "Tonelada", "MetroCubito"};
constexpr std::string_view kStatusPedidoEmbarcador[] = {
    /*   0 */ "Todos", "NaoDefinido", "Aberto", "BloqueadoPorRegra", "BloqueadoPorVerba",
    /*   5 */ "AguardandoSalesForce", "Liberado", "Encerrado",
};
constexpr std::string_view kStatusEXP[] = {
    /*   0 */ "NaoDefinido", "AguardandoDistrib", "PEGerado", "EXPCancelada", "PEParcialGerado",
    /*   5 */ "EXPEXPParcialDistrib", "Distrib", "PVGerado",
};

// Rows follow the order in which the arrays are declared above, which makes a missing row easy to
// spot. Nothing ties the columns together at compile time: pairing TipoPagamento with
// kTipoPagamentoCIOT would build and attach the wrong names. Array bounds are deduced, so adding a
// value needs no count changed here, while a new enumeration needs both its array, declared
// earlier, and a row.
constexpr soap::EnumDesc kEnums[] = {
//   contract name                         namespace                  values
    {"TipoServico",                        kNsEnumeradores,           kTipoServico},
    {"TipoCTE",                            kNsEnumeradores,           kTipoCTE},
    {"StatusMDFe",                         kNsEnumeradores,           kStatusMDFe},
    {"TipoDocumentoCTe",                   kNsEnumeradores,           kTipoDocumentoCTe},
    {"TipoDocumentoAnulacao",              kNsEnumeradores,           kTipoDocumentoAnulacao},
    {"OpcaoSimNao",                        kNsEnumeradores,           kOpcaoSimNao},
    {"TipoAverbacaoCTe",                   kNsEnumeradores,           kTipoAverbacaoCTe},
    {"TipoPagamento",                      kNsEnumeradores,           kTipoPagamento},
    {"TipoDocumentoAverbacao",             kNsEnumeradores,           kTipoDocumentoAverbacao},
    {"FormaAverbacaoCTE",                  kNsEnumeradores,           kFormaAverbacaoCTE},
    {"StatusAverbacaoCTe",                 kNsEnumeradores,           kStatusAverbacaoCTe},
    {"TipoTomador",                        kNsEnumeradores,           kTipoTomador},
    {"TipoPropostaFeeder",                 kNsEnumeradores,           kTipoPropostaFeeder},
    {"TipoSeguro",                         kNsEnumeradores,           kTipoSeguro},
    {"TipoRateioProdutos",                 kNsEnumeradores,           kTipoRateioProdutos},
    {"TipoImpressao",                      kNsEnumeradores,           kTipoImpressao},
    {"TipoAmbiente",                       kNsEnumeradores,           kTipoAmbiente},
    {"TipoProprietarioVeiculo",            kNsEnumeradores,           kTipoProprietarioVeiculo},
    {"TipoPessoa",                         kNsEnumeradores,           kTipoPessoa},
    {"Enumeradores.UnidadeMedida",         kNsEnumeradores,           kEnumeradoresUnidadeMedida},
    {"OrgaoEmissorRG",                     kNsEnumerador,             kOrgaoEmissorRG},
    {"TipoTipoSubareaCliente",             kNsEmbarcadorEnumeradores, kTipoTipoSubareaCliente},
    {"TipoIntegracao",                     kNsEmbarcadorEnumeradores, kTipoIntegracao},
    {"TipoUltimoPontoRoteirizacao",        kNsEmbarcadorEnumeradores, kTipoUltimoPontoRoteirizacao},
    {"Vazio",                              kNsEmbarcadorEnumeradores, kVazio},
    {"TipoModal",                          kNsEmbarcadorEnumeradores, kTipoModal},
    {"TipoArea",                           kNsEmbarcadorEnumeradores, kTipoArea},
    {"ModoCompraValePedagioTarget",        kNsEmbarcadorEnumeradores, kModoCompraValePedagioTarget},
    {"TipoVeiculo",                        kNsEmbarcadorEnumeradores, kTipoVeiculo},
    {"TipoMotorista",                      kNsEmbarcadorEnumeradores, kTipoMotorista},
    {"TipoParentesco",                     kNsEmbarcadorEnumeradores, kTipoParentesco},
    {"TipoRodado",                         kNsEmbarcadorEnumeradores, kTipoRodado},
    {"TipoPropriedadeVeiculo",             kNsEmbarcadorEnumeradores, kTipoPropriedadeVeiculo},
    {"TipoCarroceria",                     kNsEmbarcadorEnumeradores, kTipoCarroceria},
    {"TipoPropriedadeContainer",           kNsEmbarcadorEnumeradores, kTipoPropriedadeContainer},
    {"SituacaoCarga",                      kNsEmbarcadorEnumeradores, kSituacaoCarga},
    {"SituacaoCancelamentoCarga",          kNsEmbarcadorEnumeradores, kSituacaoCancelamentoCarga},
    {"TipoComponenteFrete",                kNsEmbarcadorEnumeradores, kTipoComponenteFrete},
    {"AcondicionamentoCarga",              kNsEmbarcadorEnumeradores, kAcondicionamentoCarga},
    {"SituacaoCTeSefaz",                   kNsEmbarcadorEnumeradores, kSituacaoCTeSefaz},
    {"TipoCancelamentoCarga",              kNsEmbarcadorEnumeradores, kTipoCancelamentoCarga},
    {"DirecaoViagemMultimodal",            kNsEmbarcadorEnumeradores, kDirecaoViagemMultimodal},
    {"UsoMaterial",                        kNsEmbarcadorEnumeradores, kUsoMaterial},
    {"SituacaoFilial",                     kNsEmbarcadorEnumeradores, kSituacaoFilial},
    {"TipoInclusaoPedagioBaseCalculoICMS", kNsEmbarcadorEnumeradores, kTipoInclusaoPedagioBaseCalculoICMS},
    {"TipoEmbarcacao",                     kNsEmbarcadorEnumeradores, kTipoEmbarcacao},
    {"TipoServicoCarga",                   kNsEmbarcadorEnumeradores, kTipoServicoCarga},
    {"TipoOperacaoNotaFiscal",             kNsEmbarcadorEnumeradores, kTipoOperacaoNotaFiscal},
    {"EstadoCivil",                        kNsEmbarcadorEnumeradores, kEstadoCivil},
    {"DiaSemana",                          kNsEmbarcadorEnumeradores, kDiaSemana},
    {"TipoFilial",                         kNsEmbarcadorEnumeradores, kTipoFilial},
    {"TipoFavorecidoCIOT",                 kNsEmbarcadorEnumeradores, kTipoFavorecidoCIOT},
    {"TipoEmissaoCTeDocumentos",           kNsEmbarcadorEnumeradores, kTipoEmissaoCTeDocumentos},
    {"RegimeTributario",                   kNsEmbarcadorEnumeradores, kRegimeTributario},
    {"Escolaridade",                       kNsEmbarcadorEnumeradores, kEscolaridade},
    {"TipoContaBanco",                     kNsEmbarcadorEnumeradores, kTipoContaBanco},
    {"TipoPagamentoCIOT",                  kNsEmbarcadorEnumeradores, kTipoPagamentoCIOT},
    {"ParametroRateioFormula",             kNsEmbarcadorEnumeradores, kParametroRateioFormula},
    {"TipoCobrancaMultimodal",             kNsEmbarcadorEnumeradores, kTipoCobrancaMultimodal},
    {"ModalPropostaMultimodal",            kNsEmbarcadorEnumeradores, kModalPropostaMultimodal},
    {"TipoModeloVeicularCarga",            kNsEmbarcadorEnumeradores, kTipoModeloVeicularCarga},
    {"IndicadorIE",                        kNsEmbarcadorEnumeradores, kIndicadorIE},
    {"TipoServicoMultimodal",              kNsEmbarcadorEnumeradores, kTipoServicoMultimodal},
    {"TipoPropostaMultimodal",             kNsEmbarcadorEnumeradores, kTipoPropostaMultimodal},
    {"IndicativoColetaEntrega",            kNsEmbarcadorEnumeradores, kIndicativoColetaEntrega},
    {"TipoComercial",                      kNsEmbarcadorEnumeradores, kTipoComercial},
    {"SituacaoRetornoFreteRota",           kNsEmbarcadorEnumeradores, kSituacaoRetornoFreteRota},
    {"TipoCanhoto",                        kNsEmbarcadorEnumeradores, kTipoCanhoto},
    {"SituacaoDigitalizacaoCanhoto",       kNsEmbarcadorEnumeradores, kSituacaoDigitalizacaoCanhoto},
    {"SituacaoCanhoto",                    kNsEmbarcadorEnumeradores, kSituacaoCanhoto},
    {"FretePrepaid",                       kNsEmbarcadorEnumeradores, kFretePrepaid},
    {"TipoTrafego",                        kNsEmbarcadorEnumeradores, kTipoTrafego},
    {"FerroviaResponsavel",                kNsEmbarcadorEnumeradores, kFerroviaResponsavel},
    {"InformacaoManuseio",                 kNsEmbarcadorEnumeradores, kInformacaoManuseio},
    {"UnidadeDeMedidaCTeAereo",            kNsEmbarcadorEnumeradores, kUnidadeDeMedidaCTeAereo},
    {"TipoOutroDocumento",                 kNsEmbarcadorEnumeradores, kTipoOutroDocumento},
    {"ModeloNotaFiscal",                   kNsEmbarcadorEnumeradores, kModeloNotaFiscal},
    {"ClassificacaoNFe",                   kNsEmbarcadorEnumeradores, kClassificacaoNFe},
    {"TipoIMO",                            kNsEmbarcadorEnumeradores, kTipoIMO},
    {"SituacaoTrackingDocumentacao",       kNsEmbarcadorEnumeradores, kSituacaoTrackingDocumentacao},
    {"TipoProbe",                          kNsEmbarcadorEnumeradores, kTipoProbe},
    {"SituacaoAlteracaoPedido",            kNsEmbarcadorEnumeradores, kSituacaoAlteracaoPedido},
    {"RetornoSolicitacaoCancelamento",     kNsEmbarcadorEnumeradores, kRetornoSolicitacaoCancelamento},
    {"TipoTrackingDocumentacao",           kNsEmbarcadorEnumeradores, kTipoTrackingDocumentacao},
    {"TipoPedido",                         kNsEmbarcadorEnumeradores, kTipoPedido},
    {"PagamentoMaritimo",                  kNsEmbarcadorEnumeradores, kPagamentoMaritimo},
    {"SituacaoNFeSefaz",                   kNsEmbarcadorEnumeradores, kSituacaoNFeSefaz},
    {"ModalidadePagamentoFrete",           kNsEmbarcadorEnumeradores, kModalidadePagamentoFrete},
    {"TipoCalculoCargaFracionada",         kNsEmbarcadorEnumeradores, kTipoCalculoCargaFracionada},
    {"StatusPedidoEmbarcador",             kNsEmbarcadorEnumeradores, kStatusPedidoEmbarcador},
    {"StatusEXP",                          kNsEmbarcadorEnumeradores, kStatusEXP},
};

// The item type is given as text and must equal the contract name of a row in kEnums, here
// DiaSemana; renaming one without the other still compiles. Kind::Enum marks the items as
// enumeration values. The row has a single namespace field, and it is the one DiaSemana is listed
// under.
constexpr soap::ArrayDesc kArrays[] = {
//   contract name       namespace                  items       item type
    {"ArrayOfDiaSemana", kNsEmbarcadorEnumeradores, Kind::Enum, "DiaSemana"},
};

} // namespace

// The span refers to constant-initialised data, so it can be taken even from a static initialiser
// in another source file, before main starts, and kept for the life of the program.
std::span<const soap::EnumDesc> freightEnums()
{
    // The array converts to a span that takes its length from the array type, so a row added to
    // kEnums is included without a change here.
    return kEnums;
}

// Kept apart from freightEnums because array types use a different descriptor type. A caller that
// wants ArrayOfDiaSemana together with the names of its items needs both tables, since this one
// refers to DiaSemana by name only.
std::span<const soap::ArrayDesc> freightEnumArrays()
{
    // Same conversion as in freightEnums: the span views kArrays in place, currently with length
    // 1, and copies nothing.
    return kArrays;
}

} // namespace vexor::contracts::freight
