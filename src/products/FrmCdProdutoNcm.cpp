// The NCM / service code field of the tax tab: the classification is never
// typed, it is chosen in a picker, and leaving the field looks its key up
// again for the federal deduction of the price composition.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "platform/Mensagens.h"
#include "products/Classificacao_Servico.h"
#include "products/Classificacao_fiscal.h"
#include "products/DAOCadastroProduto.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {

// "*" opens the picker and is not typed; leaving the field for another
// control of the window runs its exit.
class TeclasNcmProduto : public QObject {
public:
    TeclasNcmProduto(QLineEdit* campo, std::function<void()> abre, std::function<void()> sai)
        : QObject(campo), m_campo(campo), m_abre(std::move(abre)), m_sai(std::move(sai))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_campo) return false;
        if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->text() == u"*") {
            m_abre();
            return true;
        }
        if (ev->type() == QEvent::FocusOut) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && m_campo->isVisible())
                m_sai();
        }
        return false;
    }

private:
    QLineEdit* m_campo;
    std::function<void()> m_abre;
    std::function<void()> m_sai;
};

}  // namespace

void TFrmCdProduto::ligaNcm()
{
    // the pickers fill them
    EdtMercosul->setReadOnly(true);
    edtcdclass->hide();
    EdtMercosul->setToolTip(QStringLiteral("Pressione * para obter a tabela de NCM (no caso de produto) ou Código "
                                           "Tributação no Município (no caso de serviço)"));
    edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação fiscal (NCM)"));
    BtnNCM->setToolTip(QStringLiteral("Pesquisar o NCM"));
    btnValidarNCM = new QPushButton(TabSheetInfoTributaria);
    btnValidarNCM->setObjectName(QStringLiteral("btnValidarNCM"));
    btnValidarNCM->setToolTip(QStringLiteral("Verificar se o NCM existe na base de dados da Receita Federal."));
    btnValidarNCM->hide();
    connect(btnValidarNCM, &QPushButton::clicked, this, &TFrmCdProduto::btnValidarNCMClick);
    connect(BtnNCM, &QToolButton::clicked, this, &TFrmCdProduto::BtnNCMClick);
    EdtMercosul->installEventFilter(
        new TeclasNcmProduto(EdtMercosul, [this] { BtnNCMClick(); }, [this] { EdtMercosulExit(); }));
    edtcdclass->installEventFilter(
        new TeclasNcmProduto(edtcdclass, [this] { BtnNCMClick(); }, [this] { edtcdclassExit(); }));
}

void TFrmCdProduto::BtnNCMClick()
{
    // the key is editable only while a product is included or altered
    if (edtcdclass->isReadOnly()) return;
    SuspendeEnter semEnter;
    const CamposClassificacao campos{edtcdclass, EdtMercosul, Edit8, Edit9, Edit10, Edit11};
    if (Label13->text() == u"Alí ISS%") {
        Dialogos::executa(new TClass_Servico(this, campos));
        return;
    }
    Dialogos::executa(new TClass_Fiscal(this, campos));
    BuscaAliquotaPisCofins(edtcdclass->text(), gTpEmpresa.texto());
    // the deduction of the new NCM changes the other-taxes figures
    if (NumeroDigitado(LblAquisicao->text()) > 0 && NumeroDigitado(EdtValCompra->text()) > 0)
        CalculaComposicaoPreco();
}

void TFrmCdProduto::EdtMercosulExit()
{
    edtcdclass->setText(RemoveTexto(edtcdclass->text(), QStringLiteral("*")));
    BuscaAliquotaPisCofins(edtcdclass->text(), gTpEmpresa.texto());
}

void TFrmCdProduto::edtcdclassExit() { EdtMercosulExit(); }

void TFrmCdProduto::btnValidarNCMClick()
{
    if (Label13->text() != u"Alí ICMS%") {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Essa consulta não está disponivel para serviços."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    ConfereNcmNaReceita(EdtMercosul->text(), 8, this);
}

void TFrmCdProduto::BuscaAliquotaPisCofins(const QString& ncm, const QString& regime)
{
    const bool mercadoria = Label13->text() == u"Alí ICMS%";
    if (!mercadoria && Label13->text() != u"Alí ISS%") return;
    const QString texto = ncm.trimmed();
    if (texto.isEmpty()) return;
    // a key that is no number is no row
    bool numero = false;
    const int chave = texto.toInt(&numero);
    // The key field itself is hidden: the focus goes to the field that shows
    // the classification, where "*" chooses another.
    const auto naoEncontrado = [this](const QString& mensagem) {
        {
            SuspendeEnter semEnter;
            Mensagem::atencao(mensagem, this);
        }
        EdtMercosul->setFocus();
    };
    if (!mercadoria) {
        const QString servico = numero ? TDAOCadastroProduto::classificacaoServico(conexao(), chave) : QString();
        if (servico.isEmpty()) return naoEncontrado(QStringLiteral("NCM deste serviço não encontrado!"));
        EdtMercosul->setText(servico);
        return;
    }
    vDesc_Federal = 0;
    if (regime == u"S" && CbxST->currentText().mid(1, 3) == u"500") vDesc_Federal = gAliqIcmsSimples;
    const auto c = numero ? TDAOCadastroProduto::classificacaoFiscal(conexao(), chave) : std::nullopt;
    if (!c)
        return naoEncontrado(
            QStringLiteral("NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!"));
    EdtMercosul->setText(c->ncm);
    // an NCM without PIS/COFINS (single-phase or zero rate) takes the
    // regime's whole rate off the other taxes
    if (c->pis + c->cofins == 0) {
        if (regime == u"N") vDesc_Federal = 3.65;
        else if (regime == u"R") vDesc_Federal = 9.25;
    }
}
