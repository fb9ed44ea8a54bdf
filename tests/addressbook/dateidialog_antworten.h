#pragma once
// The address-file dialog as a test answers it: the queued name, or "" for
// cancel; it records every opening. An opening the test did not expect fails.
#include "addressbook/dateikanal.h"

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <vector>

struct DateiDialogAntworten final : DateiDialog {
    std::deque<QString> antworten;
    std::vector<FileKanal> aufrufe;
    void zeigen(FileKanal& kanal) override
    {
        aufrufe.push_back(kanal);
        if (antworten.empty()) {
            ADD_FAILURE() << "file dialog not expected";
            kanal.Bezeichnung.clear();
            return;
        }
        kanal.Bezeichnung = antworten.front();
        antworten.pop_front();
    }
};
