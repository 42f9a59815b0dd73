/*
 * Lists the logged-in user's system notices for a period, newest first, and marks a notice as read
 * when its row is clicked. A change of either date or of the read filter leads to
 * AtualizaConsultaMensagens(), which empties the model and fills it again from the database. The
 * model also carries what the click needs, the full text and the row's key, so showing a notice
 * takes no second query. Abre() reuses the open window through a global pointer that the
 * constructor sets and the destructor clears.
 */
#include "shell/FrmMudancasSistemaTodas.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "shell/FrmPrincipal.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// Null while no such window exists. The pointer does not own the window.
TFormMudancasSistemaTodas* FormMudancasSistemaTodas = nullptr;

namespace {

QDateEdit* novaData(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

TFormMudancasSistemaTodas::TFormMudancasSistemaTodas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FormMudancasSistemaTodas"));
    setWindowTitle(QStringLiteral("Visualizações dos alertas do sistema "));
    // Closing the window destroys it, and the destructor then clears the global pointer, so the
    // next Abre() builds a new one. A pointer obtained from Abre() must not be used after the
    // window is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    AdoQryConsulta = new QStandardItemModel(0, NumColunas, this);
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    AdoQryConsulta->setHorizontalHeaderLabels({QStringLiteral("Sistema"), QStringLiteral("Data"),
                                               QStringLiteral("Mensagem"), QStringLiteral("Lida"),
                                               QStringLiteral("cdMensagemUsuarios"), QStringLiteral("cdUsuario"),
                                               QStringLiteral("cdMensagem")});

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(AdoQryConsulta);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setToolTip(QStringLiteral("Clique na mensagem para visualizar o conteúdo."));
    DBGrid1->setStatusTip(DBGrid1->toolTip());
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The key columns are hidden only in the view. They remain in the model, where
    // DBGrid1CellClick() reads cdMensagemUsuarios to know which row to update.
    for (int c : {int(ColCdMensagemUsuarios), int(ColCdUsuario), int(ColCdMensagem)}) DBGrid1->setColumnHidden(c, true);
    DBGrid1->setColumnWidth(ColSistema, 130);
    DBGrid1->setColumnWidth(ColData, 140);
    DBGrid1->setColumnWidth(ColLido, 50);
    // The message column takes whatever width the other three visible columns (130 + 140 + 50 =
    // 320 pixels) leave, which is why stretching the last section is turned off above.
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColMensagem, QHeaderView::Stretch);

    Label2 = new QLabel(QStringLiteral("Detalhes da Mensagem"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MemoMSG = new QPlainTextEdit(this);
    MemoMSG->setObjectName(QStringLiteral("MemoMSG"));
    MemoMSG->setReadOnly(true);
    MemoMSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    GroupBox1 = new QGroupBox(QStringLiteral("Período"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DtInicial = novaData("DtInicial", GroupBox1);
    DtFinal = novaData("DtFinal", GroupBox1);
    auto* periodo = new QHBoxLayout(GroupBox1);
    periodo->addWidget(new QLabel(QStringLiteral("De"), GroupBox1));
    periodo->addWidget(DtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), GroupBox1));
    periodo->addWidget(DtFinal);

    // three columns, one item each
    RgExibir = new GrupoOpcoes(QStringLiteral("Exibir as mensagens"),
                               {QStringLiteral("Todas"), QStringLiteral("Lidas"), QStringLiteral("Não Lidas")}, this);
    RgExibir->setObjectName(QStringLiteral("RgExibir"));
    const char* nomes[] = {"RgExibirTodas", "RgExibirLidas", "RgExibirNaoLidas"};
    for (int i = 0; i < 3; ++i) RgExibir->botao(i)->setObjectName(QString::fromLatin1(nomes[i]));
    // The query compares the chosen index with Lidas and NaoLidas, so the order of the captions
    // above must agree with those constants. Set before the signals are connected, this choice
    // starts no query of its own.
    RgExibir->setItemIndex(Todas);

    BitBtn1 = new QPushButton(QStringLiteral("Sai&r"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1);
    topo->addWidget(GroupBox1);
    topo->addWidget(RgExibir, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(DBGrid1, 3);
    tudo->addWidget(Label2);
    tudo->addWidget(MemoMSG, 2);
    tudo->addLayout(rodape);
    // a single border: the window keeps its size
    setFixedSize(780, 540);

    // Runs before the connections below on purpose: setting the two dates emits dateChanged, and
    // with the slots connected each change would query again, the first with only half of the
    // period set. This way the opening costs one query.
    FormCreate();

    connect(DtInicial, &QDateEdit::dateChanged, this, &TFormMudancasSistemaTodas::DtInicialChange);
    connect(DtFinal, &QDateEdit::dateChanged, this, &TFormMudancasSistemaTodas::DtFinalChange);
    connect(RgExibir, &GrupoOpcoes::itemIndexChanged, this, &TFormMudancasSistemaTodas::RgExibirClick);
    connect(DBGrid1, &QTableView::clicked, this, &TFormMudancasSistemaTodas::DBGrid1CellClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMudancasSistemaTodas::BitBtn1Click);

    FormMudancasSistemaTodas = this;
}

TFormMudancasSistemaTodas::~TFormMudancasSistemaTodas()
{
    // The comparison protects another instance: destroying a window that is not the registered one
    // leaves the pointer as it is.
    if (FormMudancasSistemaTodas == this) FormMudancasSistemaTodas = nullptr;
}

TFormMudancasSistemaTodas* TFormMudancasSistemaTodas::Abre()
{
    // A window already open is returned as it stands, with its period and filter kept and no new
    // query.
    if (FormMudancasSistemaTodas) return FormMudancasSistemaTodas;
    auto* janela = new TFormMudancasSistemaTodas;
    // The flags name no maximize button, in keeping with the fixed size. Without a main window to
    // hold it, the window is shown on its own.
    if (FormPrincipal)
        FormPrincipal->mostraFilha(janela, nullptr,
                                   Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    else
        janela->show();
    return janela;
}

void TFormMudancasSistemaTodas::FormCreate()
{
    // the period ends today by the server's calendar, which every
    // workstation of the shop shares
    const QDate hoje = RelogioServidor::agora().date();
    // Counts 365 days and not a calendar year: when the span includes a leap day, the start falls
    // one day after the same date of the year before.
    DtInicial->setDate(hoje.addDays(-365));
    DtFinal->setDate(hoje);
    AtualizaConsultaMensagens();
}

int TFormMudancasSistemaTodas::RgExibirIndice() const { return RgExibir->itemIndex(); }

void TFormMudancasSistemaTodas::defineRgExibir(int indice)
{
    // The explicit call after this line guarantees a reload even when indice was already the
    // chosen option.
    RgExibir->setItemIndex(indice);
    RgExibirClick();
}

void TFormMudancasSistemaTodas::DtInicialChange() { AtualizaConsultaMensagens(); }
void TFormMudancasSistemaTodas::DtFinalChange() { AtualizaConsultaMensagens(); }
void TFormMudancasSistemaTodas::RgExibirClick() { AtualizaConsultaMensagens(); }

void TFormMudancasSistemaTodas::AtualizaConsultaMensagens()
{
    // The old rows go before the query runs, so a failure never leaves results of an earlier
    // filter on screen. The detail text is cleared too, since the row it belonged to is gone.
    AdoQryConsulta->removeRows(0, AdoQryConsulta->rowCount());
    MemoMSG->clear();
    // The whole final day belongs to the period: a notice of today at 10:00
    // is listed.
    QString sql = QStringLiteral(
        "SELECT MU.cdMensagemUsuarios, M.dsSistema, M.dtAlteracao, M.dsAlteracao, MU.lido, MU.cdUsuario, "
        "M.cdMensagem FROM Mensagem M INNER JOIN MensagemUsuarios MU ON MU.cdMensagem = M.cdMensagem "
        "WHERE M.dtAlteracao >= :dt1 AND M.dtAlteracao < :dt2 AND MU.cdUsuario = :cdUsuario");
    // Todas adds no condition, so read and unread notices both come.
    if (RgExibirIndice() == Lidas) sql += QStringLiteral(" AND MU.lido = 1");
    else if (RgExibirIndice() == NaoLidas) sql += QStringLiteral(" AND MU.lido = 0");
    // The key breaks ties: of two notices with the same moment, the one with the higher
    // cdMensagemUsuarios comes first, which keeps the order stable between refreshes.
    sql += QStringLiteral(" ORDER BY M.dtAlteracao DESC, MU.cdMensagemUsuarios DESC");
    try {
        Consulta q(DModulo->Conexao);
        // The upper limit is the day after DtFinal and is itself excluded: a final day of the 10th
        // binds the 11th, so 23:59 on the 10th is in and midnight of the 11th is out. A start
        // later than the end gives an empty list, not an error.
        q.sql(sql)
            .bind(QStringLiteral(":dt1"), DtInicial->date())
            .bind(QStringLiteral(":dt2"), DtFinal->date().addDays(1))
            .bind(QStringLiteral(":cdUsuario"), gCodigoUsuario.texto().toInt())
            .exec();
        while (q.next()) {
            const QString texto = q.texto(QStringLiteral("dsAlteracao"));
            // The list starts with null pointers and each column receives its item below. The
            // click handler uses the items of two columns directly, so a row must not be appended
            // with those missing. appendRow() hands the items over to the model.
            QList<QStandardItem*> linha(NumColunas);
            linha[ColSistema] = new QStandardItem(q.texto(QStringLiteral("dsSistema")));
            linha[ColData] = new QStandardItem(Datas::dataHora(q.dataHora(QStringLiteral("dtAlteracao"))));
            // The grid shows the text on one line, with line breaks and repeated blanks reduced to
            // single spaces. The untouched text is kept under Qt::UserRole for the detail box.
            linha[ColMensagem] = new QStandardItem(texto.simplified());
            linha[ColMensagem]->setData(texto, Qt::UserRole);
            const bool lido = q.bit(QStringLiteral("lido"));
            linha[ColLido] = new QStandardItem(lido ? QStringLiteral("Sim") : QStringLiteral("Não"));
            linha[ColLido]->setData(lido, Qt::UserRole);
            linha[ColCdMensagemUsuarios] = new QStandardItem(q.texto(QStringLiteral("cdMensagemUsuarios")));
            linha[ColCdUsuario] = new QStandardItem(q.texto(QStringLiteral("cdUsuario")));
            linha[ColCdMensagem] = new QStandardItem(q.texto(QStringLiteral("cdMensagem")));
            AdoQryConsulta->appendRow(linha);
        }
    } catch (const Erro& e) {
        // The window stays open after a failed query; rows appended before the failure remain
        // listed.
        Mensagem::erro(e.texto(), this);
    }
    DBGrid1->viewport()->update();
}

void TFormMudancasSistemaTodas::DBGrid1CellClick(const QModelIndex& celula)
{
    if (!celula.isValid()) return;
    const int linha = celula.row();
    // The text is shown before the database is touched, so the user can read the notice even when
    // marking it fails.
    MemoMSG->setPlainText(AdoQryConsulta->item(linha, ColMensagem)->data(Qt::UserRole).toString());
    // the row keeps its old flag on screen until the next refresh
    try {
        Transacao t(DModulo->Conexao);
        // Despite its name, the parameter :cdMensagem carries cdMensagemUsuarios, the key of this
        // user's own copy. Using the notice's key here would hit the wrong row, while this one
        // leaves the notice unread for other users. Clicking a notice already read writes the same
        // 1 again.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE MensagemUsuarios SET lido = 1 WHERE cdMensagemUsuarios = :cdMensagem"))
            .bind(QStringLiteral(":cdMensagem"), AdoQryConsulta->item(linha, ColCdMensagemUsuarios)->text().toInt())
            .exec();
        t.commit();
    } catch (const Erro&) {
        // not marked: the notice shows as unread again next time
    }
}

void TFormMudancasSistemaTodas::BitBtn1Click() { close(); }
