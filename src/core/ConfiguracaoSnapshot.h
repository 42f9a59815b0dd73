#pragma once
#include "core/TextoLimitado.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QString>

// The login's copy of the shop's configuration row (Configuracao), read by
// every window. Each value keeps the limit and conversion it has always had:
// texts cut to their width, flags compared with "S", rates rounded. All
// start empty (zero, false); each login reloads them, and the configuration
// window refreshes part of them after a save.

extern TextoLimitado<50> gFlagEmpresa;          // Campo_19: the installation's customer identifier
extern double gDsPorcDesconto;
extern TextoLimitado<1> gDsBloqEstqNegativo;
extern double gNrLimiteCredito;
extern TextoLimitado<2> gDsUf;
extern TextoLimitado<1> gTpEmpresa;
extern TextoLimitado<1> gMostraPedido;
extern TextoLimitado<1> gDescontoOs;
extern int gCasasPreco;
extern int gCasasQtd;
extern double gBsCalcIcmsSubst;                 // rounded to 2 decimals
extern TextoLimitado<40> gNmEmpresa;
extern TextoLimitado<1> gCampo_8;               // activity branch
extern TextoLimitado<1> gCampo_10;
extern TextoLimitado<1> gCampo_11;
extern TextoLimitado<20> gDsCGC;
extern TextoLimitado<1> gCampo_38;
extern TextoLimitado<1> gCampo_15;
extern QString gUsuarioProxy;
extern QString gSenhaProxy;
extern TextoLimitado<1> gCampo_41;
extern TextoLimitado<1> gCampo_46;
extern TextoLimitado<1> gCampo_27;
extern TextoLimitado<1> gCampo_34;
extern bool gControleBancario;
extern bool gUsaVeskDelivery;
extern double gAliquotaSimples;                 // nrOutrosImpostos (2 decimals) / 100
extern QByteArray gLogoMarca;                   // the store's logo, empty when none
extern bool gCampo_52;                          // campo_52 = "S"
extern bool gCampo_53;                          // campo_53 = "S"
extern TextoLimitado<2> gCampo_55;
extern bool gInformarRemarcacao;
extern int gQtdCopiaDelivery;
extern int gCdServico;
extern bool gCobrarServico;
extern bool gUsaComanda;
extern bool gPerguntarImprimirPedido;
extern bool gImprimirPedido;
extern bool gCarregarUltimoPedidoDelivery;
extern bool gAgendaEntregaDelivery;
extern bool gLimitarDescontoFornecedor;
extern int gCampo_6;                            // 0 when the column is empty
extern bool gSyncProdutoNuvem;
extern QString gNmBancoNuvem;
extern QString gDsIPMaquinaVirtual;
extern TextoLimitado<1> gCampo_31;              // "2": a settlement lowers formula components too
extern double gAliqIcmsSimples;
extern bool gHabilitaLoteValidade;              // lot control: the product window's lots button
// The system version printed in report footers; no column holds it: the
// start-up sets it from the program's version, and it stays 0 until then.
extern double gVersaoSistema;

// Values only the configuration window refreshes.
extern bool gBloqueiaPrevenda;
extern int gDsDiasAtrazo;
extern TextoLimitado<1> gDsBloqAtrazo;
extern TextoLimitado<1> gDsBloqLimite;
extern TextoLimitado<1> gDsChequeDev;
extern TextoLimitado<1> gDsImprimePedido;
extern double gNrJurosDia;
extern TextoLimitado<1> gDsEscolheProduto;
extern TextoLimitado<30> gDsCidade;             // dsCidade followed by ","
extern TextoLimitado<9> gDsAIDF;
extern TextoLimitado<1> gDsMudaPreco;
extern TextoLimitado<5> gCodigo_Municipio;
extern double gAliqIss;                         // rounded to 2 decimals
extern TextoLimitado<1> gAltCliente;
extern int gCampo_12;
extern TextoLimitado<60> gDsRazaoSocial;
extern TextoLimitado<15> gDsNumero;
extern TextoLimitado<100> gDsLogradouro;
extern TextoLimitado<20> gIESubsTributaria;
extern TextoLimitado<100> gDsComplemto;
extern TextoLimitado<100> gDsBairro;
extern TextoLimitado<10> gDsCEP;
extern TextoLimitado<10> gIEMunicipal;
extern TextoLimitado<20> gDstelefone;
extern TextoLimitado<20> gDsInscricao;
extern TextoLimitado<255> gCertificado;
extern TextoLimitado<1> gCampo_13;
extern TextoLimitado<1> gImpNota;
extern TextoLimitado<1> gCampo_14;
extern TextoLimitado<1> gCampo_16;
extern int gCampo_17;
extern int gCampo_43;                           // 1 when the column is not a number
extern QString gCampo_21;
extern QString gCodigoMunicipio;
extern QString gCodigoUF;                       // first two characters of Codigo_Municipio
extern QString gWebServiceNFe;                  // RetornaWS(gCodigoUF)
extern TextoLimitado<50> gEndServer;
extern TextoLimitado<50> gDsSenhaEmail;
extern TextoLimitado<100> gDsEnviaEmail;
extern QString gDsEmail;
extern TextoLimitado<2> gNrSegundos;
extern QString gCampo_44;
extern TextoLimitado<1> gCampo_33;
extern TextoLimitado<1> gCampo_35;
extern TextoLimitado<1> gCampo_45;
extern TextoLimitado<1> gCampo_24;
extern TextoLimitado<1> gCampo_51;
extern TextoLimitado<1> gCampo_49;
extern TextoLimitado<1> gCampo_50;
extern TextoLimitado<1> gCampo_56;
extern QString gCampo_47;
extern TextoLimitado<4> gDsCFOPPadraoEstado;
extern TextoLimitado<4> gDsCFOPPadraoFora;
extern bool gCampo_54;                          // campo_54 = "S"
extern QString gProxy;
extern QString gIpFTP;
extern QString gDsUsuarioFTP;
extern QString gDsSenhaFTP;                     // deciphered

// Loads the snapshot from the one row of Configuracao. Every column is
// checked before any value changes: a missing column (or no row) raises
// ErroBanco with the database's message and leaves the snapshot as it was.
void CarregaConfiguracaoSnapshot(const QSqlDatabase& db);
// The same from a row already read (the column AliquotaSimples being
// nrOutrosImpostos); the same checks.
void AplicaConfiguracaoSnapshot(const QSqlRecord& linha);
// After a configuration save: only the values the save refreshes, from the
// first row, each with the cut and conversion it has at login; the logo only
// when the row holds one. Every other value keeps what the login read. No
// row: the refreshed values become empty texts and zeros. A missing column
// raises ErroBanco and changes nothing.
void AtualizaConfiguracaoSnapshot(const QSqlDatabase& db);
// The columns the snapshot reads.
QStringList ColunasConfiguracaoSnapshot();

// Back to the program's starting values.
void LimpaConfiguracaoSnapshot();

// The electronic-invoice authorisation service of a state, by the state's
// two-digit code; empty for any other code.
QString RetornaWS(const QString& uf);
