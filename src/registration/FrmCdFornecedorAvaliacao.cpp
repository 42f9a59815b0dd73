// The supplier window's rating tabs: the scores of the current list row, the
// exits that keep each score in its range, the totals with their
// classification, and the rating save.
#include "registration/FrmCdFornecedor.h"

#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "platform/Transacao.h"
#include "registration/DAOCadastroFornecedor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <array>

namespace {

// A score as typed, 0 when it is no number.
Moeda notaDoCampo(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text().trimmed(), &m) ? m : Moeda();
}

// The total of the scores, empty ones written "0,00" first.
Moeda somaNotas(std::initializer_list<QLineEdit*> notas)
{
    Moeda total;
    for (QLineEdit* n : notas) {
        // Adding up also edits the screen: a blank score is rewritten as "0,00", while text that
        // is no number stays as typed and counts as 0.
        if (n->text().trimmed().isEmpty()) n->setText(QStringLiteral("0,00"));
        total += notaDoCampo(n);
    }
    return total;
}

// The classification of a total: plena, restrição and suspensa from their
// floors down, reprovado below the last.
void classifica(const Moeda& total, const std::array<int, 3>& pisos, const std::array<QRadioButton*, 4>& classes)
{
    // Index 3, the last class, stands unless a floor is met. The floors must come in descending
    // order because the first one reached wins, and each is inclusive: with 75, 50 and 30, a total
    // of 60 misses 75, meets 50 and gives index 1, while 29,99 stays at 3.
    int i = 3;
    for (int k = 0; k < 3; ++k)
        if (total >= Moeda::inteiro(pisos[size_t(k)])) {
            i = k;
            break;
        }
    classes[size_t(i)]->setChecked(true);
}

}  // namespace

// The rating tabs use their own button state: Save starts off, Alter, New and Cancel are on, and
// deleting, moving between records and printing are off.
void TFrmCdFornecedor::TrataBotoesAvaliacao()
{
    BtnMdSalvar->setEnabled(false);
    for (QPushButton* b : {BtnMdAlterar, BtnMdNovo, BtnMdCancelar}) b->setEnabled(true);
    for (QPushButton* b : {BtnMdExcluir, BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo, BtnMdImprimir})
        b->setEnabled(false);
}

void TFrmCdFornecedor::CarregaAvaliacao()
{
    TAvaliacaoFornecedor a;
    try {
        // The supplier comes from the current list row, not from the code field of the data tab.
        a = TDAOCadastroFornecedor::avaliacao(valorAtual(QStringLiteral("Código")).toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // After a failed read the fields and totals keep what they held.
        return;
    }
    LblAvaliacaoFornecedor->setText(QStringLiteral("Fornecedor: ") + a.nome);
    LblAvaliacaoPrestador->setText(QStringLiteral("Fornecedor: ") + a.nome);
    // The two calculations at the end read these texts back, so the fields must be filled before
    // them.
    edtAtendimento->setText(a.atendimento);
    edtcomprometimento->setText(a.competitividade);
    edtpontualidade->setText(a.pontualidade);
    edtnaoconformidade->setText(a.conformidade);
    edtqualidade->setText(a.qualidade);
    Edit3->setText(a.atend);
    Edit4->setText(a.pont);
    Edit5->setText(a.qual);
    // the stored classification is never shown: the totals decide it
    CalculaAvaliacaoPrestador();
    CalculaAvaliacaoFornecedor();
}

// Unlocks the scores alone. The totals and the classification are left out because they are
// results of the calculations.
void TFrmCdFornecedor::AtivaAvaliacao()
{
    for (QLineEdit* e : {edtAtendimento, edtcomprometimento, edtpontualidade, edtnaoconformidade, edtqualidade, Edit3,
                         Edit4, Edit5})
        e->setEnabled(true);
}

void TFrmCdFornecedor::DesativaAvaliacao()
{
    for (QLineEdit* e : {edtAtendimento, edtcomprometimento, edtpontualidade, edtnaoconformidade, edtqualidade, Edit3,
                         Edit4, Edit5})
        e->setEnabled(false);
}

// The maxima in saiNota add up to 5 + 10 + 15 + 20 + 25 = 75, so within those limits the first
// class needs full marks in every criterion. One point less, 74, falls to the second class.
void TFrmCdFornecedor::CalculaAvaliacaoFornecedor()
{
    const Moeda total = somaNotas({edtAtendimento, edtcomprometimento, edtpontualidade, edtnaoconformidade, edtqualidade});
    edtTotal->setText(total.formata(2, false));
    classifica(total, {75, 50, 30}, {rbPlena, rbRestricao, rbSuspensa, rbReprovado});
}

// Here the maxima add up to 5 + 15 + 25 = 45 and the first class starts at 40, which leaves room
// to lose five points.
void TFrmCdFornecedor::CalculaAvaliacaoPrestador()
{
    const Moeda total = somaNotas({Edit3, Edit4, Edit5});
    edtTotalPrestador->setText(total.formata(2, false));
    classifica(total, {40, 25, 15}, {rbPlenaP, rbRestricaoP, rbSuspensaP, rbReprovadoP});
}

bool TFrmCdFornecedor::saiNota(QLineEdit* nota)
{
    const struct {
        QLineEdit* campo;
        int maximo;
        bool fornecedor;
    } notas[] = {{edtAtendimento, 5, true}, {edtcomprometimento, 10, true}, {edtpontualidade, 15, true},
                 {edtnaoconformidade, 20, true}, {edtqualidade, 25, true}, {Edit3, 5, false},
                 {Edit4, 15, false}, {Edit5, 25, false}};
    const auto* n = std::find_if(std::begin(notas), std::end(notas), [nota](const auto& x) { return x.campo == nota; });
    // eventFilter sends here the line edits that have no exit of their own, so a field outside the
    // table is accepted untouched.
    if (n == std::end(notas)) return true;

    Moeda valor;
    // Blank text, text that is no number, zero and negative values are all written as "0".
    if (!Moeda::tentaTexto(nota->text().trimmed(), &valor) || valor <= Moeda()) nota->setText(QStringLiteral("0"));
    // The maximum itself is accepted: for edtqualidade 25 passes and 25,01 does not.
    const bool dentro = valor <= Moeda::inteiro(n->maximo);
    if (!dentro) {
        mensagemSimples(nota == edtqualidade ? QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente!")
                                             : QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente"));
        nota->selectAll();
        // back to the score once the focus has settled where the exit took it
        QPointer<QLineEdit> volta(nota);
        // The zero timer waits for the event loop, because the focus is still moving during the
        // exit. With nota as its context the call is dropped if the edit is destroyed first.
        QTimer::singleShot(0, nota, [volta] {
            if (volta) volta->setFocus(Qt::OtherFocusReason);
        });
    }
    // The total is refreshed even for a score out of range, which stays in the field and counts
    // until it is corrected.
    if (n->fornecedor) CalculaAvaliacaoFornecedor();
    else CalculaAvaliacaoPrestador();
    // The last score of each tab hands the focus to Save, but not when out of range, as the focus
    // is then due back on the score.
    if (dentro && (nota == edtqualidade || nota == Edit5)) BtnMdSalvar->setFocus();
    return dentro;
}

void TFrmCdFornecedor::salvaAvaliacao()
{
    // Read before Status is reset below, since it chooses both the kind of write and the messages.
    const bool novo = Status.contem(Tstatus::Novo);
    TAvaliacaoFornecedor a;
    a.atendimento = edtAtendimento->text();
    a.competitividade = edtcomprometimento->text();
    a.pontualidade = edtpontualidade->text();
    a.conformidade = edtnaoconformidade->text();
    a.qualidade = edtqualidade->text();
    a.atend = Edit3->text();
    a.pont = Edit4->text();
    a.qual = Edit5->text();
    const std::array<QRadioButton*, 4> classes{rbPlena, rbRestricao, rbSuspensa, rbReprovado};
    // The position in the array plus one is the stored value, so reordering the buttons would
    // change the meaning of saved rows: rbSuspensa, at index 2, is saved as 3. The classification
    // of the service provider tab is not part of this.
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i]->isChecked()) a.classificacao = int(i) + 1;
    const bool marcados = ckAtendimento->isChecked();
    try {
        Transacao t(conexao());
        TDAOCadastroFornecedor::gravaAvaliacao(valorAtual(QStringLiteral("Código")).toInt(), a, !novo, marcados);
        t.commit();
    } catch (const Erro&) {
        mostraErroOperacao(novo ? QStringLiteral("Não foi possivel Salvar os dados!")
                                : QStringLiteral("Não foi possivel Alterar os dados!"));
        // Leaves Status and the editable fields alone after a failure, so the typed scores remain
        // for another try.
        return;
    }
    Mensagem::informacao(novo ? QStringLiteral("Dados Salvos!") : QStringLiteral("Alteração ok!"), this);
    Status = {Tstatus::Padrao};
    DesativaAvaliacao();
    TrataBotoesAvaliacao();
}
