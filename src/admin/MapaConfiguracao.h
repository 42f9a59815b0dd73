#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

// The map between the configuration window's controls and the columns of the
// shop's configuration row (Configuracao) and of its accountant
// (Contabilista): per column, the control that shows it, how the stored value
// is encoded and what the control shows before a row is loaded. The window
// reads and fills its controls generically through it; the data access
// (TDAOConfiguracao) writes the columns through it. Column and control names
// come only from this table, never from outside text.
//
// A control's value travels as a QVariant of one type per kind of control:
//   Edicao, Mascara, Combo  QString (a masked edit's text with its literals)
//   Memo                    QStringList, one entry per line
//   Marcacao                bool
//   Radio, Lista            int, the chosen item's position (-1: none)
//   Imagem                  QByteArray, the picture's bytes (empty: hidden)

enum class TipoControle {
    Edicao,    // a plain edit
    Mascara,   // an edit with an input mask
    Combo,     // a combo box whose text is the value
    Lista,     // a combo box whose chosen item is the value
    Radio,     // a radio group
    Marcacao,  // a check box
    Memo,
    Imagem,
};

enum class Codificacao {
    Texto,          // the control's text, after the field's adjustment
    TextoOuNulo,    // the same, no value when the text is empty
    Numero,         // a number typed with a decimal comma, shown with `casas` decimals
    Inteiro,        // a whole number typed as text, shown with `largura` digits at least
    InteiroOuNulo,  // the same, no value when the text is empty
    Limitado,       // a whole number brought into minimo..maximo (LimitaValor)
    Bit,            // a yes/no bit; `invertido`: the box's opposite
    Letras,         // a box: valores[0] when checked, valores[1] (may be no value) when not
    Item,           // a radio group or list: the stored value of the chosen item
    Memo,           // the memo's first three lines joined by " | "
    SemLiterais,    // a masked edit's text without the mask's literal characters
    Cifrado,        // kept through CifraTexto "C", shown through "D"
    SenhaNDG,       // kept through CodificaSenhaNDG, shown through DecodificaSenhaNDG
    Figura,         // picture bytes, no value when there is none
};

enum class AjusteTexto { Nenhum, Apara, Maiusculas, Corta };

// Item positions a rule can name besides a real one.
inline constexpr int kItemDoProjeto = -2;  // the control's design item (`padrao`)

struct CampoConfiguracao {
    QString tabela;  // "Configuracao" or "Contabilista"
    QString coluna;
    QString controle;
    TipoControle tipoControle = TipoControle::Edicao;
    Codificacao codificacao = Codificacao::Texto;
    // Texts and whole numbers typed as text: the most characters the control
    // takes (0: no limit of its own); with AjusteTexto::Corta the width the
    // text is cut to.
    int largura = 0;
    int digitos = 0;               // Inteiro: shown with at least these digits ("000")
    AjusteTexto ajuste = AjusteTexto::Nenhum;
    int casas = 2;                 // Numero: decimals shown
    int minimo = 0, maximo = 0;    // Limitado
    QString mascara;               // Mascara: the mask as the window gives it
    bool invertido = false;        // Bit
    QStringList itens;             // Radio, Lista: the captions, in order
    // Item: each item's stored value (an invalid QVariant: no value).
    // Letras: the checked value, then the unchecked one.
    QVariantList valores;
    // Item: the position a stored value without value (NULL or empty text)
    // loads as, and the one a value matching no item loads as.
    int itemSemValor = kItemDoProjeto;
    int itemDesconhecido = kItemDoProjeto;
    // Item with nothing chosen: that value is written (an invalid QVariant:
    // no value), or with manterSemEscolha the column is left as it is.
    QVariant valorSemEscolha;
    bool manterSemEscolha = false;
    bool marcadaSemValor = false;   // Letras: no value loads the box checked
    bool carregaSoComValor = false; // no value leaves the control as it is
    bool soAtualizacaoSite = false; // written only by the site update of the save
    QVariant padrao;                // what the control shows before a row is loaded

    // The encoding in a few words ("texto 40", "'S'/nulo", "itens 'N','S'"),
    // as a transcription of the tables writes it.
    QString descricao() const;
};

// What each control holds, by control name.
using ValoresControles = QHash<QString, QVariant>;

namespace MapaConfiguracao {

// Every mapped column: those of Configuracao, then the accountant's.
const QVector<CampoConfiguracao>& campos();
// The field of a control, or nullptr.
const CampoConfiguracao* doControle(const QString& controle);
// The field of a column (case aside), or nullptr.
const CampoConfiguracao* daColuna(const QString& tabela, const QString& coluna);
// Every control at its design value.
ValoresControles valoresDoProjeto();
// The controls of the store's identity and address (panel "Dados da
// Empresa" and the state consumer-invoice site), which the window reads
// again at each activation.
const QStringList& controlesDaEmpresa();

}  // namespace MapaConfiguracao

// The value a stored column gives its control; nothing when the control is
// left as it is (a column that loads only with a value, an empty picture).
// A stored NULL arrives as a null or invalid QVariant. Raises Erro when a
// ciphered text cannot be deciphered.
std::optional<QVariant> ValorParaControle(const CampoConfiguracao& campo, const QVariant& armazenado);

// The value a control writes to its column: an invalid QVariant for no
// value; nothing when the column is left as it is. Raises Erro, naming the
// column, for a number or whole number that cannot be read.
std::optional<QVariant> ValorParaColuna(const CampoConfiguracao& campo, const QVariant& controle);

// Small encodings the save also uses.
namespace CodificaConfiguracao {
// A typed whole number ("042" is 42; blanks around it allowed); nothing for
// any other text.
std::optional<qint64> inteiro(const QString& texto);
// A typed number with a decimal comma (or point) and no thousands
// separator; an empty text is 0; nothing for any other text.
std::optional<double> numero(const QString& texto);
// The text without the literal characters of a mask ("!\(99\)0000-0000;0; ").
QString semLiterais(const QString& texto, const QString& mascara);
// The memo's first three lines joined by " | ", and back: the first three
// parts, trimmed, without the empty ones at the end.
QString juntaMemo(const QStringList& linhas);
QStringList separaMemo(const QString& texto);
}  // namespace CodificaConfiguracao
