// The product search's state kept between uses in "Corvane.ini": written
// at every close, read back when the dialog is shown.
#include "domain/FrmBuscaProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/RegistroErros.h"
#include "platform/ArquivoIni.h"
#include "platform/Erros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString kSecaoBuscaProduto = QStringLiteral("FormBuscaProduto");

// An index read back from the INI file; a value that is not a number, or
// lies outside the list, gives padrao.
int indiceLidoBuscaProduto(const ArquivoIni& ini, const QString& chave, int padrao, int itens)
{
    bool ok = false;
    const int i = ini.le(kSecaoBuscaProduto, chave).trimmed().toInt(&ok);
    return ok && i >= 0 && i < itens ? i : padrao;
}

}  // namespace

void TFormBuscaProduto::FormShow()
{
    restauraEstado();
    EdtConsulta->setFocus();
    EdtConsulta->selectAll();
}

void TFormBuscaProduto::restauraEstado()
{
    const ArquivoIni ini(ArquivosEstacao::arquivoCorvane());
    RadioGroup1->setItemIndex(indiceLidoBuscaProduto(ini, QStringLiteral("RadioGroup1.ItemIndex"), PorDescricao,
                                         RadioGroup1->quantidade()));
    {
        const QSignalBlocker semPesquisa(CBxTpItem);
        CBxTpItem->setCurrentIndex(
            indiceLidoBuscaProduto(ini, QStringLiteral("CBxTpItem.ItemIndex"), TodosOsTipos, CBxTpItem->count()));
    }
    CmbConsulta->setCurrentIndex(
        indiceLidoBuscaProduto(ini, QStringLiteral("CmbConsulta.ItemIndex"), TodosOsTipos, CmbConsulta->count()));
    defineTextoFiltro(ini.le(kSecaoBuscaProduto, QStringLiteral("EdtConsulta.Text")));
    const QString marcado = ini.le(kSecaoBuscaProduto, QStringLiteral("CheckBox1.checked")).trimmed();
    CheckBox1->setChecked(marcado.compare(u"False", Qt::CaseInsensitive) != 0);
    bool ok = false;
    const int codigo = ini.le(kSecaoBuscaProduto, QStringLiteral("cdproduto.setado")).trimmed().toInt(&ok);
    // the list is run once with all of it, whether the search tuning is on
    // or not: no key will be released to run it
    Pesquisa();
    if (ok && codigo >= 0) lista()->posicionaEm(QStringLiteral("Código"), codigo);
}

void TFormBuscaProduto::done(int r)
{
    gravaEstado();
    paraEspera();
    TmrOtimizacao->stop();
    TFormBuscaBase::done(r);
}

void TFormBuscaProduto::gravaEstado()
{
    try {
        ArquivoIni ini(ArquivosEstacao::arquivoCorvane());
        ini.grava(kSecaoBuscaProduto, QStringLiteral("RadioGroup1.ItemIndex"),
                  QString::number(RadioGroup1->itemIndex()));
        ini.grava(kSecaoBuscaProduto, QStringLiteral("CBxTpItem.ItemIndex"),
                  QString::number(CBxTpItem->currentIndex()));
        ini.grava(kSecaoBuscaProduto, QStringLiteral("CmbConsulta.ItemIndex"),
                  QString::number(CmbConsulta->currentIndex()));
        ini.grava(kSecaoBuscaProduto, QStringLiteral("EdtConsulta.Text"), EdtConsulta->text());
        ini.grava(kSecaoBuscaProduto, QStringLiteral("CheckBox1.checked"),
                  CheckBox1->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        ini.grava(kSecaoBuscaProduto, QStringLiteral("Cdproduto.setado"), QString::number(codigoAtual()));
    } catch (const Erro& e) {
        // the dialog closes all the same; the next use starts from the defaults
        RegistraErroNoLog(QStringLiteral("TFormBuscaProduto.FormClose"), e.texto());
    }
}
