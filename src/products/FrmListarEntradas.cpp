/*
 * Shows a product's purchase entries in a read-only grid, one row per entry. All the work happens
 * in the constructor: it builds the widgets, reads the entries once through TDAOCadastroProduto
 * and formats them into cells. Nothing refreshes the grid afterwards, so a newer entry appears
 * only in a newly opened window.
 */
#include "products/FrmListarEntradas.h"

#include "core/DataModulo.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "products/DAOCadastroProduto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmListarEntradas::TfrmListarEntradas(int cdProduto, const QString& descricao, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmListarEntradas"));
    setWindowTitle(QStringLiteral("Entradas do produto"));
    // Closing deletes the window, so it has to be created with new, and a pointer to it is dead
    // once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(QStringLiteral("PRODUTO:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblProduto = new QLabel(descricao, this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Última compra"), QStringLiteral("Lançamento"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnMdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnMdSair->setObjectName(QStringLiteral("BtnMdSair"));
    BtnMdSair->setToolTip(QStringLiteral("Fecha este formulário"));
    connect(BtnMdSair, &QPushButton::clicked, this, &QWidget::close);
    auto* topo = new QHBoxLayout;
    topo->addWidget(Label1);
    topo->addWidget(lblProduto, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(DBGrid1);
    v->addWidget(BtnMdSair, 0, Qt::AlignRight);
    // The widgets are complete before the read, so an Erro from it is reported over a usable
    // window with an empty grid and does not leave the constructor.
    try {
        const auto entradas = TDAOCadastroProduto::entradas(DModulo->Conexao, cdProduto);
        // The rows must exist before the cells are set, since QTableWidget does not accept an item
        // outside its current size.
        DBGrid1->setRowCount(int(entradas.size()));
        for (int i = 0; i < entradas.size(); ++i) {
            const auto& e = entradas[i];
            DBGrid1->setItem(i, 0, new QTableWidgetItem(e.data.toString(QStringLiteral("dd/MM/yyyy"))));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(e.lancamento));
            // QString::number writes a point and no thousands separator whatever the locale, so
            // swapping that one character is enough: 1234.5 becomes 1234,50.
            DBGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(e.quantidade, 'f', 2).replace(u'.', u',')));
            DBGrid1->setItem(i, 3, new QTableWidgetItem(Moeda::deVariant(e.unitario).formata(2, false)));
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
