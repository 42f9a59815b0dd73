#pragma once

// Registers this folder's windows and dialogs (the registrations behind the orders) with the shell's
// registries (RegistroFilhas, RegistroBuscas), through which the menu and the
// other feature folders reach them. Called once by main() at start.
void RegistraCadastros();
