#pragma once
// Installs the selection list, the zoom editor and the duplicate-name
// question as the address book's channels. The list and the question are
// made at their first use, so that they take the main window as their owner,
// and kept; the zoom editor is made afresh for every use.
void EingabeDialogeAnmelden();
