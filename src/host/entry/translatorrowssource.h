// The Translator table's rows behind the request path: the host database's Translator rows,
// read through the network model's query, installed as the table's source on first use once
// the host-database layer has installed the model's environment.
#pragma once

// Installs the source unless one is installed already or the model's environment is missing.
void EnsureTranslatorRowsSource();
