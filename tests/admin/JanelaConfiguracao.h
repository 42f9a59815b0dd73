#pragma once
#include "ConfiguracaoBanco.h"
#include "admin/FrmConfigurar.h"
#include "admin/RegistroAdministracao.h"
#include "core/Permissoes.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/Respostas.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

// The configuration window opened from the frame window's menu, as a user
// holding tag 52 opens it, over a shop whose states, municipalities and
// PIS/COFINS situations are known, with the login's snapshot read from the
// row.
class JanelaConfiguracao : public ConfiguracaoBanco {
protected:
    void SetUp() override
    {
        ConfiguracaoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO Estado (dsUf) VALUES ('SE'), ('SP'), ('MG')"));
        sql(QStringLiteral("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES "
                           "('2800308', 'Aracaju', 'SE'), ('2803500', 'Lagarto', 'SE'), "
                           "('3550308', 'São Paulo', 'SP'), ('3509502', 'Campinas', 'SP'), "
                           "('3507100', 'Bom Jesus', 'SP'), ('3107000', 'Bom Jesus', 'MG')"));
        sql(QStringLiteral("INSERT INTO TB_PIS (dsPis) VALUES ('01 - Tributável'), ('50 - Crédito'), "
                           "('73 - Aquisição a alíquota zero'), ('Outras operações'), ('49 - Outras saídas')"));
        sql(QStringLiteral("INSERT INTO tb_Cofins (dsCofins) VALUES ('02 - Tributável'), ('56 - Crédito'), "
                           "('x9 - Inválida')"));
        CarregaConfiguracaoSnapshot(db());
        LimpaPermissoes();
        concede(QStringLiteral("52"));
        RegistraAdministracao();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [] {};
        frame->resize(1400, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        {
            RespostasMensagem fecha;  // nothing may wait on a box while the frame goes
            frame.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RegistroFilhas::remove(QStringLiteral("TFrmConfigurar"));
        LimpaPermissoes();
        ConfiguracaoBanco::TearDown();
    }

    static void concede(const QString& tag)
    {
        for (Permissoes::Linha& l : gPermissoes) {
            if (!l[Permissoes::Tag].isEmpty()) continue;
            l[Permissoes::Tag] = tag;
            l[Permissoes::Visualizar] = QStringLiteral("X");
            return;
        }
    }

    // The window as the menu item opens it.
    TFrmConfigurar* abre()
    {
        frame->acao(QStringLiteral("MiConfigurar"))->trigger();
        janela = RegistroFilhas::aberta<TFrmConfigurar>(QStringLiteral("FrmConfigurar"));
        return janela;
    }

    template <class T>
    T* c(const char* nome) const
    {
        T* w = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    QLineEdit* edicao(const char* nome) const { return c<QLineEdit>(nome); }
    QCheckBox* marcacao(const char* nome) const { return c<QCheckBox>(nome); }
    QComboBox* combo(const char* nome) const { return c<QComboBox>(nome); }
    GrupoOpcoes* radio(const char* nome) const { return c<GrupoOpcoes>(nome); }

    void clica(const char* botao) { QTest::mouseClick(c<QPushButton>(botao), Qt::LeftButton); }
    void altera() { clica("BtnMdAlterar"); }
    void salva() { clica("BtnMdSalvar"); }
    // A tree node chosen with the mouse.
    void escolheNo(int no)
    {
        QTreeWidget* arvore = janela->TreeView1;
        const QRect r = arvore->visualItemRect(arvore->topLevelItem(no));
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A choice of a combo box's list, as the user makes it.
    static void escolhe(QComboBox* caixa, const QString& item)
    {
        const int i = caixa->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        caixa->setCurrentIndex(i);
        Q_EMIT caixa->activated(i);
    }
    // A check box or a radio group's choice clicked on its mark (a button
    // the row widens takes no click far from its caption).
    static void clicaMarca(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    static void clicaOpcao(GrupoOpcoes* grupo, int i) { clicaMarca(grupo->botao(i)); }
    // Types over a field's text (plain ASCII: the test keyboard knows no other).
    static void digita(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    static QStringList itens(QComboBox* caixa)
    {
        QStringList r;
        for (int i = 0; i < caixa->count(); ++i) r << caixa->itemText(i);
        return r;
    }

    // The required company fields filled, as a user types them.
    void preencheEmpresa()
    {
        digita(edicao("EdtEmpresa"), QStringLiteral("Pizzaria Bella"));
        digita(edicao("EdtRazao"), QStringLiteral("Bella Alimentos Ltda"));
        digita(edicao("EdtEndereco"), QStringLiteral("Rua A, 10 - (79) 3333-4444"));
        digita(edicao("EdtCgc"), QStringLiteral("12345678000190"));
        combo("CbxEstado")->setEditText(QStringLiteral("SE"));
    }
    // Stored straight into the row, as another program or an earlier save left it.
    void empresaGravada()
    {
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Pizzaria Bella', dsRazaoSocial = 'Bella Ltda', "
                           "dsEndereco = 'Rua A, 10', dsCGC = '12345678000190', dsUf = 'SE'"));
    }
    QVariant coluna(const QString& nome) { return valor(QStringLiteral("SELECT %1 FROM Configuracao").arg(nome)); }
    QWidget* painelAFrente() const { return janela->painelAFrente(); }

    std::unique_ptr<TFormPrincipal> frame;
    TFrmConfigurar* janela = nullptr;
};
