#pragma once
class TDModulo;

// Releases this database's entry among the databases in use ("corvane.ini"
// one folder up, shared with the shop's other programs) when the data module
// ends. As the only running instance it empties both slots; while another
// instance runs it removes only this database's name, the remaining name
// moving into the first slot.
void GravarBancoEmUso(const TDModulo& modulo);
