/*
 * Passes the turnstile folder path on from TDAOCatracaHenry unchanged.
 */
#include "domain/NEGCatracaHenry.h"

#include "domain/DAOCatracaHenry.h"

QString TNEGCatracaHenry::getCaminhoXML() { return TDAOCatracaHenry::getCaminhoXML(); }
