#pragma once
#include <QHash>
#include <QString>

class MontaPainel;
class QWidget;

// The contents of the configuration window's topic panels: each function
// lays out one panel's controls, as the window's design has them (captions,
// hints, limits, masks, items, what starts hidden or disabled). Split over
// FrmConfigurarPaineis*.cpp.
namespace PaineisConfiguracao {

void empresa(MontaPainel& p);
void siteNotaDaGente(MontaPainel& p);
void gerais1(MontaPainel& p);
void gerais2(MontaPainel& p);
void contabilista(MontaPainel& p);
void notaManual(MontaPainel& p);
void nfce(MontaPainel& p);
void nfe(MontaPainel& p);
void nfse(MontaPainel& p);
void sped(MontaPainel& p);

// The pre-sale panel: its page control with three pages.
void preVenda(MontaPainel& p);
void ordensDeServico(MontaPainel& p);
void rede(MontaPainel& p);
void atualizacao(MontaPainel& p);
void truvo(MontaPainel& p);
void vizeruvo(MontaPainel& p);
void devolucao(MontaPainel& p);
void chavesLocais(MontaPainel& p);

}  // namespace PaineisConfiguracao
