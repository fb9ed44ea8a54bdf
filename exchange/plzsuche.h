#pragma once
// The main window's command that starts the outside post-code program named
// in the settings ("ExtPlzSuche"), in that program's folder.
void mnuPlzSuche_Click();
