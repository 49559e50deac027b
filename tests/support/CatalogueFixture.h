#pragma once

#include "OpenCatalogue.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uDataModule.h"

#include <QFile>

// A temporary drive with an open catalogue as TestCatalogue(), a scripted messenger, and helpers to
// fill it.
class TCatalogueFixture {
public:
    TCatalogueFixture()
    {
        OpenCatalogue(m_data);
        TestCatalogue() = &m_data;
    }
    ~TCatalogueFixture() { TestCatalogue() = nullptr; }
    TCatalogueFixture(const TCatalogueFixture&) = delete;
    TCatalogueFixture& operator=(const TCatalogueFixture&) = delete;

    void AddCategory(const QString& name, int imageIndex = 0)
    {
        m_data.AddShortCutGroup({name, imageIndex});
    }

    // A program file on the drive (made executable) filed under a category; returns its path.
    QString AddProgram(const QString& category, const QString& relativePath,
                       const QString& parameters = {}, bool createFile = true,
                       const QByteArray& content = "#!/bin/sh\n")
    {
        const QString path = Drive.Root() + '/' + relativePath;
        if (createFile) {
            Drive.WriteFile(relativePath, content);
            QFile(path).setPermissions(QFile::permissions(path) | QFile::ExeOwner);
        }
        TQShortCut shortCut;
        shortCut.GroupName = category;
        shortCut.SCText = relativePath.section('/', -1);
        shortCut.FileName = path;
        shortCut.Parameters = parameters;
        m_data.AddShortCut(shortCut);
        return path;
    }

    TTempDrive Drive;
    TMessengerScope Messages; // no test ever waits on a real message box

private:
    Tdm m_data;
};
