#pragma once
#include "admin/MapaConfiguracao.h"
#include "admin/RegimeTributario.h"
#include "platform/Mensagens.h"

#include <QList>
#include <QString>
#include <optional>

// The next invoice numbers the configuration window sets, each present only
// while its check box is checked, as typed in its field.
struct NumerosSeguintes {
    std::optional<QString> nota;            // EdtNumNota: Sequencial.nrNota (series "01")
    std::optional<QString> notaServico;     // EdtNumNotaServico: nrNotaServico and nrLote
    std::optional<QString> notaSerie1;      // EdtNumNota_S1: nrNotaGrande (series "1")
    std::optional<QString> notaSerieD1;     // EdtNumNota_SD1: nrNotaD1 (series "D1")
    std::optional<QString> notaConsumidor;  // edtNumNotaConsumidor: SequencialNFC.nrNFC (model "65")
    QString serieConsumidor;                // CbxSerie: the consumer invoice's series; none, no update
};

// A next number some invoice already has: the field to select and the
// message to show.
struct NumeroJaUsado {
    QString controle;
    QString mensagem;
};

struct ConfiguracaoCarregada {
    // The value of each control the rows fill; a control missing here keeps
    // what it shows (a column loaded only with a value, an empty picture).
    ValoresControles controles;
    bool temConfiguracao = false;
    bool temContabilista = false;
};

// What the window hands to the save.
struct GravacaoConfiguracao {
    ValoresControles controles;   // every mapped control's value
    QString inscricaoSite;        // EdtIENDG: the state registration the site update writes
    NumerosSeguintes numeros;
    bool zeraEstoqueConsumo = false;  // the user agreed to zero the use-and-consumption stock
    PlanoRegimeTributario regime;     // what PerguntaAlteracaoRegime answered
};

struct MensagemConfiguracao {
    Mensagem::Icone icone = Mensagem::Icone::Informacao;
    QString texto;
};

struct ResultadoGravacaoConfiguracao {
    // The messages of the stock reset and the regime change, to show in this
    // order once the save's transaction has ended (a box shown while it is
    // open would hold the database's write lock).
    QList<MensagemConfiguracao> mensagens;
    int regimeGravado = RegimeLucroPresumido;
    bool creditoSimplesZerado = false;
};

// The shop's configuration row (Configuracao, cdConfiguracao = 1), its
// accountant (Contabilista) and what the configuration save writes beside
// them. Every statement runs on DModulo->Conexao; every typed value is bound.
class TDAOConfiguracao {
public:
    // The first Configuracao row and the first Contabilista row, by key,
    // turned into control values through the map. A missing row loads as a
    // row of NULLs. The next-number fields are not loaded.
    static ConfiguracaoCarregada CarregaConfiguracao();

    // The store's identity and address from the first Configuracao row
    // (MapaConfiguracao::controlesDaEmpresa), as CarregaConfiguracao gives
    // them.
    static ValoresControles CarregaDadosEmpresa();

    // The default PIS and COFINS situation codes of goods received: the two
    // leading characters of each TB_PIS.dsPis (tb_Cofins.dsCofins) that are
    // a number above 49, in the order of the descriptions.
    static QStringList CodigosPisPadrao();
    static QStringList CodigosCofinsPadrao();

    // Before the save's transaction: the first checked next number that an
    // invoice of its series already has (the number compared as typed,
    // leading zeros included), in the order series "01", consumer invoice,
    // series "D1", series "1".
    static std::optional<NumeroJaUsado> VerificaNumerosUsados(const NumerosSeguintes& numeros);

    // The economic-activity look-ups of the company panel: the code of a
    // description, the description of a code; nothing when no row has it.
    static std::optional<QString> CodigoCnae(const QString& descricao);
    static std::optional<QString> DescricaoCnae(const QString& codigo);

    // Whether a consumer invoice (model 65) of the last 120 days, by the
    // server's clock, had its file made but no authorisation protocol, and
    // is not in situation 5: an invoice still to be sent with the
    // certificate in use.
    static bool ExisteNfceOffline();

    // Whether a product has the typed code (the service fee's product);
    // false for a code that is not a whole number.
    static bool ExisteProduto(const QString& codigo);

    // The save, inside the caller's transaction (none is a programming error:
    // std::logic_error): the stock reset when asked and the regime change,
    // each under a savepoint of its own that lets the save go on when it
    // fails; then the next numbers, the accountant, the Simples credit rate
    // of CodigoST, the configuration row, the branch check, the site data,
    // the percentages copied to the products, the users of the fiscal
    // printer's reductions and the audit row. Any other failure raises Erro
    // with "Não foi possivel alterar os dados! " and the reason, and the
    // caller's rollback undoes all of it; so does a statement that finds no
    // row where one is meant (no configuration row 1, no counter row, no
    // consumer-invoice row for the chosen series).
    static ResultadoGravacaoConfiguracao SalvaConfiguracao(const GravacaoConfiguracao& dados);

    // Sets both stock quantities of every use-and-consumption product
    // (item type '07') to zero.
    static void ZeraEstoqueUsoConsumo();
    // The business branch (campo_8) as stored in the first row.
    static QString PegaRamoAtividade();
    // Turns stock editing in the product registration off (campo_10 'N').
    static void BloqueiaAlteracaoEstoque();

    // The Configuracao table as the audit trail keeps it: <Root>, one <row>
    // per row by key, one element per column with a value, named as the
    // table declares it; numbers with a point and no trailing zeros, the
    // picture in base64, no element for a secret (the passwords, the
    // taxpayer's security code).
    static QString XmlConfiguracao();
};
