#include "domain/CatracaHenrry.h"

#include "platform/Erros.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// Ten digits with leading zeros; a longer number is written whole.
QString numeroComanda(qint64 id)
{
    QString texto = QString::number(id < 0 ? -id : id).rightJustified(10, u'0');
    if (id < 0) texto.prepend(u'-');
    return texto;
}

void campo(QXmlStreamWriter& w, const QString& nome, const QString& largura)
{
    w.writeEmptyElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("attrname"), nome);
    w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
    w.writeAttribute(QStringLiteral("WIDTH"), largura);
}

}  // namespace

bool CatracaHenrry::bloquearComanda(qint64 id, const QString& caminhoArquivo)
{
    grava(id, caminhoArquivo, QStringLiteral("C"));
    return true;
}

bool CatracaHenrry::liberarComanda(qint64 id, const QString& caminhoArquivo)
{
    grava(id, caminhoArquivo, QStringLiteral("L"));
    return true;
}

QString CatracaHenrry::documento(qint64 id, const QString& evento)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.setAutoFormatting(true);
    // Written into a string, the declaration carries no encoding: the
    // controller gets plain ASCII.
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    campo(w, QStringLiteral("ID_COMANDA"), QStringLiteral("20"));
    campo(w, QStringLiteral("EVENTO"), QStringLiteral("1"));
    w.writeEndElement();  // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();  // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    w.writeEmptyElement(QStringLiteral("ROW"));
    w.writeAttribute(QStringLiteral("RowState"), QStringLiteral("4"));
    w.writeAttribute(QStringLiteral("ID_COMANDA"), numeroComanda(id));
    w.writeAttribute(QStringLiteral("EVENTO"), evento);
    w.writeEndDocument();
    return texto;
}

QString CatracaHenrry::arquivo(qint64 id, const QString& pasta)
{
    // The folder setting is meant to end with its separator; one typed
    // without it must still put the file inside the folder the controller
    // watches, not beside it.
    QString caminho = pasta;
    if (!caminho.isEmpty() && !caminho.endsWith(u'/') && !caminho.endsWith(u'\\')) caminho += u'/';
    return caminho + numeroComanda(id) + QStringLiteral(".xml");
}

void CatracaHenrry::grava(qint64 id, const QString& pasta, const QString& evento)
{
    const QString nome = arquivo(id, pasta);
    // Written beside and renamed over the old file, so the controller never
    // picks up half a packet.
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(documento(id, evento).toLatin1()) < 0 || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo da catraca %1: %2").arg(nome, f.errorString()));
}
