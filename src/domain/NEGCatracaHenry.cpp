#include "domain/NEGCatracaHenry.h"

#include "domain/DAOCatracaHenry.h"

QString gCaminhoXMLCatraca;

QString TNEGCatracaHenry::getCaminhoXML() { return TDAOCatracaHenry::getCaminhoXML(); }
