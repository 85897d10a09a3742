#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <vector>

#include "base/TextLines.h"
#include "data/container/SingleFileSystem.h"

namespace veldan::testing {

inline const QByteArray kPassword = "clave de prueba";

// A serialized package with the given item table, one small document per item and the five side
// files (unless `withSideFiles` is false).
inline QByteArray MakePackage(const QByteArrayList& itemTable, bool withSideFiles = true,
                              const QByteArray& password = kPassword) {
    SingleFileSystem container(password);
    container.WriteFile("Reactivos.cfg", TextFromLines(itemTable));
    for (const QByteArray& line : itemTable) {
        const QByteArray name = line.split('|').value(0);
        if (!name.isEmpty()) container.WriteFile(name, "<datos><respuestas></respuestas></datos>");
    }
    if (withSideFiles) {
        container.WriteFile("InfoExamen.txt", "DEMO\r\n");
        for (const char* side : {"InfoMaquina.txt", "Tiempos.txt", "Secuencia.txt", "Califica.txt"})
            container.WriteFile(side, {});
    }
    return container.SaveToBytes();
}

}  // namespace veldan::testing
