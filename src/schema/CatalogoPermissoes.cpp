/*
 * Builds the catalogue of permission items from static tables and answers lookups on it. The tabs
 * and their lines give each item its caption and offered rights. Two maps keyed by tag add the
 * kept and fixed rights; monta() joins all of this into one flat vector in table order, then
 * applies a few exceptions by tag. The tables write rights as letters, which direitosDeLetras()
 * turns into flags. The tables, catalogue and index are built on first use in function-local
 * statics, so no set-up call is needed, but nothing that monta() runs may call
 * catalogoPermissoes() or itemPermissao(), whose statics would still be initialising.
 */
#include "schema/CatalogoPermissoes.h"

#include <QHash>

namespace {

// One line of the grid as typed in the table. Entries are brace-initialised by position, so the
// order of these members must match the order of the values in abas(). The pointers refer to
// string literals, so nothing here is owned or freed.
struct Linha {
    // The item's identity: mantidos(), fixos(), the switch in monta() and itemPermissao() all go
    // by it. It must not repeat, since the lookup index would then keep only the later line.
    int tag;
    // A caption does not identify an item: "Pedidos" is the text of both 802 and 804, in the same
    // tab. The bytes are read as UTF-8 because of the accented letters.
    const char* texto;
    const char* direitos;  // letters of the rights offered; nullptr: the tab's rule
};

struct Aba {
    const char* nome;
    const char* regra;  // rights offered by the items of the tab unless a line says otherwise
    QVector<Linha> linhas;
};

// Transcribed tab by tab in the order of the grid's lines.
const QVector<Aba>& abas()
{
    // Position, not tag, sets an item's place: 110 stands between 14 and 15. monta() and
    // abasPermissoes() both walk this list, so a moved tab moves in the catalogue and in the tab
    // list alike. Changing a tab's rule changes every line of it that has nullptr; in "Consultas"
    // that is all of them but 37, which spells out "VAEI".
    static const QVector<Aba> a = {
        {"Cadastro", "VNAEI",
         {{11, "Clientes", nullptr},
          {12, "Fornecedores", nullptr},
          {13, "Funcionários", nullptr},
          {14, "Filiais", nullptr},
          {110, "Transportadoras", nullptr},
          {15, "Bancos", nullptr},
          {16, "Contas", nullptr},
          {17, "Cheques", nullptr},
          {18, "Cartões de Crédito", nullptr},
          {19, "Produtos", nullptr},
          {121, "Visualizar Custo dos Produtos", "V"},
          {862, "Inserir / Excluir imagens", "V"},
          {120, "Preço dos Concorrentes", nullptr},
          {255, "Profissionais", nullptr}}},
        {"Parâmetros", "VNAEI",
         {{101, "Grupos", nullptr},
          {107, "Sub Grupos dos Produtos", nullptr},
          {108, "Alíquotas tributárias ", nullptr},
          {109, "Situação Tributária", nullptr},
          {112, "Classificação Fiscal", nullptr},
          {113, "CFOP(Notas fiscais)", nullptr},
          {102, "Cargos dos Funcion.", nullptr},
          {103, "Estados", nullptr},
          {114, "Grupo do centro de custo", nullptr},
          {104, "Centros de Custo", nullptr},
          {106, "Tipo de cliente", nullptr},
          {105, "Tipo de cobrança", nullptr},
          {116, "Regiões ou Rota", nullptr},
          {117, "Comissão", nullptr},
          {118, "Cidades", "VNAE"},
          {119, "Concorrentes", nullptr},
          {256, "Class. Fiscal dos Serviços", nullptr},
          {257, "Unidades dos Produtos", "VNAEIB"},
          {822, "Cadastro de CNAE", nullptr},
          {115, "Uso interno da Corvane", nullptr},
          {838, "Natureza de Operação", nullptr}}},
        {"Movimentações", "VNAEI",
         {{21, "Entrada de produtos", "VAE"},
          {22, "Saídas de produtos", "VA"},
          {82, "Fabricação de produtos", "VAEI"},
          {258, "Controle de vasilhames", "VNAEIB"},
          {80, "Cotação de preços", "V"},
          {81, "Pedido de compra produtos", "V"},
          {23, "Cancelamento", "V"},
          {83, "Reformulação de Pedido", nullptr},
          {84, "Reformulação de Financeiro", "V"},
          {25, "Contas a Pagar", "VNAEIB"},
          {853, "Somente contas a pagar", "V"},
          {26, "Contas a Receber", "VNAEIB"},
          {254, "Despesas e Receitas", "V"},
          {27, "Controle Bancário", nullptr},
          {28, "Telemarkting", nullptr},
          {32, "Caixa", "VAI"},
          {833, "Saldos do Cofre", "VI"},
          {834, "Suprimentos ou Sangrias", "VNI"},
          {835, "Lançamentos no Cofre", "VNI"},
          {836, "Fechamento diário", "V"},
          {253, "Crédito de Cliente", "VNAE"},
          {251, "Entrega de Produtos", "VAEI"},
          {252, "Carregar Caminhão", "V"},
          {813, "Remarcação de Preços", "V"},
          {823, "Chamados Técnicos", nullptr},
          {20, "Conferência de Produtos", "VNAEI"},
          {623, "Confronto com xml", "V"},
          {624, "Fechar conferência", "V"},
          {625, "Imprimir Romaneio", "V"},
          {626, "No relatório exibir quantidade da Nota Fiscal", "V"}}},
        {"Consultas", "V",
         {{250, "Projeção Financeira", nullptr},
          {33, "Comparativo Financeiro", nullptr},
          {35, "Projeção de Vendas", nullptr},
          {517, "Análise de (VxD) ou (CxG)", nullptr},
          {36, "Comparativo Entradas e Saida", nullptr},
          {518, "Análise de Compra e Venda", nullptr},
          {519, "Consulta Fluxo de Caixa", nullptr},
          {521, "Análise de Pgto p cento custo", nullptr},
          {34, "Consulta de Crédito", nullptr},
          {522, "Consulta crédito vendedor", nullptr},
          {37, "Pré-Vendas e Orçamentos", "VAEI"},
          {38, "Consulta Pedido de Compra", nullptr},
          {39, "Reformulação Financeiro", nullptr},
          {40, "Consulta Notas Fiscais", nullptr},
          {520, "Consulta Requisição", nullptr},
          {530, "Pagamentos X Recebimentos", nullptr},
          {516, "Vendas Perdidas", nullptr},
          {515, "Log de Eventos", nullptr},
          {24, "Consulta de Inventario", nullptr},
          {824, "Análise de vendas de produtos", nullptr}}},
        {"Relatórios", "V",
         {{41, "Entradas", nullptr},
          {42, "Saídas", nullptr},
          {43, "Estoque por período", nullptr},
          {44, "Extrato Cliente Fornec", nullptr},
          {46, "Comissões", nullptr},
          {47, "Orçamento", nullptr},
          {48, "Bancários", nullptr},
          {49, "Correspondências", nullptr},
          {410, "Estatística Financeira", nullptr},
          {411, "Etiquetas", nullptr},
          {412, "Impressão de Recibo", nullptr},
          {413, "Reimpressão", nullptr},
          {414, "Extrato de Duplicatas", nullptr},
          {416, "Resumo do Fech do Caixa", nullptr},
          {417, "Preços Alterados", nullptr},
          {418, "Comp. de Preços c/ a Conc.", nullptr},
          {419, "Recebimentos e Pagamentos", nullptr},
          {825, "Extrato de produto", nullptr},
          {826, "Relação dos produtos ou cont. de estoque", nullptr},
          {827, "Impressão de Cheques ", nullptr},
          {828, "Resumo de vendas no cartão", nullptr},
          {829, "Carta de Cobrança", nullptr},
          {837, "Cobrança", nullptr},
          {849, "Boletos pré-impressos", nullptr},
          {850, "Lote e validade dos produtos", nullptr}}},
        {"Utilitários", "V",
         {{51, "Senhas", nullptr},
          {52, "Configurações do sistema", nullptr},
          {470, "Manutenção dos cadastros", nullptr},
          {863, "Tabela de Preços", "VNAEI"},
          {53, "Aumento de preços", nullptr},
          {54, "Promoções", nullptr},
          {57, "Calcula estoque minimo...", nullptr},
          {58, "Cadastro de similares", nullptr},
          {55, "Atualiza Filiais", nullptr},
          {56, "Backup", nullptr},
          {50, "Meta dos Vendedores", "VNAEI"},
          {59, "Envio de Backup", nullptr},
          {60, "Carta de Correção", nullptr},
          {61, "Gerar XML de Distribuição", nullptr},
          {830, "Importar vendas externas", nullptr}}},
        {"Permissões", "V",
         {{611, "Ajuste de Estoque", "VN"},
          {613, "Desconto até o limite", nullptr},
          {615, "Desconto acima do limite", nullptr},
          {614, "Liberação de venda", nullptr},
          {620, "Garantia / Devolução", "VA"},
          {622, "Alterar preço do produto no momento da venda", nullptr},
          {631, "Vender com preço abaixo do custo final", nullptr}}},
        {"O. Serviço", "V",
         {{511, "Ordem de Serviço", "VNAIB"},
          {512, "Cancelamento Peças/Serviços", nullptr},
          {841, "Equipamentos", "VNAEI"},
          {857, "Liberar alteração de responsável", nullptr},
          {864, "Relatórios", nullptr}}},
        {"NFC-e / NF-e", "V",
         {{513, "Reimpressão de NFC-e/NF-e", nullptr},
          {832, "Fechamento parcial do caixa no Emissor", nullptr},
          {852, "Permitir forma de pagamento transferência bancária", nullptr},
          {617, "Alterar o valor unitário dos produtos da NFCe", nullptr},
          {612, "Cancelar um ou todos os item na tela", nullptr},
          {616, "Cancelar nota fiscal emitida", nullptr},
          {627, "Permitir emissão de NF-e de Venda sem gerar financeiro", nullptr},
          {628, "Permitir definir NFC-e como off-line", nullptr},
          {629, "Permitir alterar a forma de pagamento vinda da pré-venda no Emissor", nullptr},
          {514, "Permitir emitir nota fiscal sem baixar o estoque.", nullptr},
          {111, "Inutilizar NF-e/NFC-e", "VNAEI"},
          {550, "Manifestar Ciência NF-e", nullptr}}},
        {"Rel Gerenciais", "V",
         {{610, "Dinâmica do estoque", nullptr},
          {710, "Curva ABC", nullptr},
          {630, "Lucratividade", nullptr},
          {640, "Resumo de vendas PIS/COFINS", nullptr},
          {650, "Resumo de ICMS", nullptr},
          {660, "Como estou vendendo", nullptr},
          {701, "Resumo por vendedor", nullptr},
          {702, "Rotatividade Mens. Vendas ", nullptr},
          {703, "Vendas perdidas", nullptr},
          {670, "Clientes que não compraram", nullptr},
          {680, "Itens não vendidos", nullptr},
          {690, "Análise para compras", nullptr},
          {700, "Conferência dos impostos", nullptr},
          {415, "Rotatividade Mens. Compras", nullptr},
          {840, "Posição de Estoque do Dia", nullptr},
          {858, "Resumo diário das vendas", nullptr},
          {859, "Produtos mais vendidos", nullptr},
          {860, "CMV e tributos das vendas", nullptr}}},
        {"Vesk Fiscal", "V",
         {{720, "Lançamentos das Reduções Z", "VNAI"},
          {721, "Gerar Arquivos dos ECF", nullptr},
          {722, "Gerar Sped Fiscal e Pis Cofins", nullptr},
          {723, "Consulta Log de Entradas", nullptr},
          {724, "Validar Cadastros", "VI"},
          {725, "Imprimir Relatórios", nullptr}}},
        {"Vesk Vizeruvo", "V",
         {{800, "Tipos de Embalagens", "VNAEI"},
          {801, "Bairros", "VNAEI"},
          {811, "Mesas", "VNAEI"},
          {802, "Pedidos", "VA"},
          {812, "Pedido Rápido", nullptr},
          {803, "Entregas dos Pedidos", nullptr},
          {807, "Cancelamento", nullptr},
          {851, "Alterar Taxa de Entrega no Vizeruvo", nullptr},
          {855, "Imprimir parcial das mesas", nullptr},
          {861, "Cancelar um ou todos os item na tela", nullptr},
          {808, "Clientes que mais comparam", nullptr},
          {809, "Produtos mais vendidos", nullptr},
          {804, "Pedidos", nullptr},
          {805, "Entregas dos Pedidos", nullptr},
          {806, "Reimpressão de Pedido", nullptr},
          {810, "Comissão dos Motoboys", nullptr}}},
        {"Pré-venda", "V",
         {{820, "Pré-venda", "VNA"},
          {821, "Alterar Cliente", nullptr},
          {831, "Transformar orçamento em pré-venda", nullptr},
          {854, "Consultar todas as pré-vendas", nullptr},
          {856, "Consultar lucratividade", nullptr}}},
        {"Fidelidade", "V",
         {{842, "Fator", "VNAEI"},
          {843, "Prêmios", "VNAEI"},
          {844, "Fidelizar clientes", "VNAE"},
          {845, "Consultar pontuação", nullptr},
          {846, "Zerar pontuação", nullptr},
          {847, "Relatório de prêmios entregues", nullptr},
          {848, "Relatório de clientes fidelizados", nullptr}}},
    };
    return a;
}

// Rights kept on lines whose boxes the user cannot change.
const QHash<int, const char*>& mantidos()
{
    // The rights listed here are ones the item does not offer, so a box is either editable or
    // kept, not both: 21 offers "VAE" and keeps "NI", 511 offers "VNAIB" and keeps "E". A right
    // added to such a line in abas() has to leave this map for the two sets to stay apart.
    static const QHash<int, const char*> m = {
        {21, "NI"},    {22, "NEI"},   {23, "NAEI"},  {24, "NAEI"},   {51, "NAEI"},   {52, "NAEI"},
        {53, "NAEI"},  {80, "NAEI"},  {81, "NAEI"},  {250, "NAEI"},  {82, "N"},      {119, "B"},
        {256, "B"},    {511, "E"},    {512, "NAEIB"}, {853, "NAEIB"},
    };
    return m;
}

// Rights a held item always carries.
const QHash<int, const char*>& fixos()
{
    // These come on top of the offered rights in completos(): 831 offers only V (0x08) by its
    // tab's rule and gets A (0x02) here, so a full row carries 0x0A. 616 and 617 reach all six
    // rights, 0x3F, although their lines offer just the view right.
    static const QHash<int, const char*> f = {{616, "NAEIB"}, {617, "NAEIB"}, {725, "I"}, {831, "A"}};
    return f;
}

// Flattens the tabs into one vector, resolving the letters of each line into flags. The first pass
// handles what the tables can express; the second sets the display and full-access fields, which
// have no place in a table line and otherwise keep their defaults.
QVector<ItemPermissao> monta()
{
    QVector<ItemPermissao> itens;
    for (const Aba& aba : abas()) {
        for (const Linha& l : aba.linhas) {
            ItemPermissao i;
            i.nrTag = l.tag;
            i.descricao = QString::fromUtf8(l.texto);
            i.aba = QString::fromUtf8(aba.nome);
            i.oferece = direitosDeLetras(QString::fromLatin1(l.direitos ? l.direitos : aba.regra))
                        | Direito::Visualizar;
            // The maps are consulted only for tags that have a line in abas(), so an entry for any
            // other tag has no effect and raises no error.
            i.mantidos = direitosDeLetras(QString::fromLatin1(mantidos().value(l.tag, "")));
            i.fixos = direitosDeLetras(QString::fromLatin1(fixos().value(l.tag, "")));
            itens.append(i);
        }
    }
    // The loop takes references so that the changes land in the vector itself. As with the maps, a
    // case whose tag has no line is silently without effect.
    for (ItemPermissao& i : itens) {
        switch (i.nrTag) {
        case 20:
            i.oculto = true;
            // Hiding a box does not withdraw the right: oferece still holds "VNAEI", so
            // completos() goes on returning all five for this item.
            i.ocultos = direitosDeLetras(QStringLiteral("NAEI"));
            break;
        // These lines offer only "V", so hiding the line is enough and ocultos stays empty.
        case 623: case 624: case 625: case 626: i.oculto = true; break;
        // The line itself stays in the grid with one box, since "VNAEI" without "NAEI" leaves V.
        case 111: i.ocultos = direitosDeLetras(QStringLiteral("NAEI")); break;
        // The tab's rule offers this item only V, so Imprimir is missing from oferece and from
        // completos(). Code that needs this right has to read soAcessoTotal.
        case 419: i.soAcessoTotal = Direito::Imprimir; break;
        default: break;
        }
    }
    return itens;
}

}  // namespace

// The one place that ties a flag to its letter and its column. A new enumerator needs a row here:
// without it direitosDeLetras() would drop its letter and infoDireito() would answer with the
// first row, Incluir.
const QVector<InfoDireito>& direitosPermissao()
{
    static const QVector<InfoDireito> d = {
        {Direito::Incluir, u'N', QStringLiteral("dsIncluir")},
        {Direito::Alterar, u'A', QStringLiteral("dsAlterar")},
        {Direito::Excluir, u'E', QStringLiteral("dsExcluir")},
        {Direito::Visualizar, u'V', QStringLiteral("dsVisualizar")},
        {Direito::Imprimir, u'I', QStringLiteral("dsImprimir")},
        {Direito::Baixa, u'B', QStringLiteral("dsBaixa")},
    };
    return d;
}

// Expects a single right, not a combination of flags. The reference points into the static list,
// so it stays valid after the call.
const InfoDireito& infoDireito(Direito d)
{
    for (const InfoDireito& i : direitosPermissao())
        if (i.direito == d) return i;
    return direitosPermissao().first();  // unreachable: every enumerator is listed
}

// The flags are or-ed together, so order and repeats do not matter: "VNI" and "INV" both give 0x08
// | 0x01 | 0x10 = 0x19. Letters are compared case-sensitively, so "v" adds nothing.
Direitos direitosDeLetras(const QString& letras)
{
    Direitos r;
    for (const QChar c : letras)
        for (const InfoDireito& i : direitosPermissao())
            if (i.letra == c) r |= i.direito;
    return r;
}

// The vector is const and lives until the program ends, so references to it, and the pointers
// itemPermissao() takes into it, remain valid between calls.
const QVector<ItemPermissao>& catalogoPermissoes()
{
    static const QVector<ItemPermissao> c = monta();
    return c;
}

const QStringList& abasPermissoes()
{
    // The names are converted just as monta() converts them, so an entry here compares equal to
    // the aba field of that tab's items.
    static const QStringList a = [] {
        QStringList l;
        for (const Aba& aba : abas()) l << QString::fromUtf8(aba.nome);
        return l;
    }();
    return a;
}

const ItemPermissao* itemPermissao(int nrTag)
{
    // Maps each tag to its position in the catalogue, so a lookup does not scan the whole list.
    // Building it triggers the building of the catalogue if nothing has asked for that yet.
    static const QHash<int, int> indice = [] {
        QHash<int, int> h;
        const QVector<ItemPermissao>& c = catalogoPermissoes();
        for (int i = 0; i < c.size(); ++i) h.insert(c[i].nrTag, i);
        return h;
    }();
    // Position 0 is a real item, tag 11, so absence is marked by -1, which no position can equal.
    const int i = indice.value(nrTag, -1);
    return i < 0 ? nullptr : &catalogoPermissoes()[i];
}
