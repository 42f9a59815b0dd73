#pragma once

// The print queue (FilaImpressao) joined to the rest of the program.

// What the queue tells (a script that did not end within its limit, a text
// that could not be put in place) goes to the workstation's error log. Called
// once at start.
void LigaFilaImpressao();

// At the program's end: the prints still queued run before it goes, each
// script waited for up to the queue's limit, with the wait window on screen
// while any remain. Returns once the queue's thread has ended.
void TerminaFilaImpressao();
