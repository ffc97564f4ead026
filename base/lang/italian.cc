// Italian texts.
#include "base/lang/tables.h"

namespace {
// Supplies the installer's Italian wording as rows that pair a message identifier with its text,
// covering wizard, console, dry-run, recovery and signature messages. The identifier is the key
// and must stay as spelled; only the second string is translated. Neighbouring literals in a row
// are joined with nothing between them, so each piece carries its own space or \n: " Con --json"
// starts with a space because the piece before it ends in a full stop. Markers such as %1 and
// {needed} must survive translation. With 3, 2 and 5 for %1 to %3, the dry-run summary reads 3
// new, 2 replaced, 5 kept.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Indietro"},
    {"IDS_WIZARD_NEXT", "&Avanti >"},
    {"IDS_WIZARD_FINISH", "&Fine"},
    {"IDS_WIZARD_CANCEL", "Annulla"},
    {"IDS_ACCEPT_CANCEL", "Annullare davvero l'installazione?"},
    {"IDS_ACCEPT_STOP", "Interrompere l'installazione e annullare quanto già copiato?"},
    {"IDS_TITLE_INSTALLER", "Installazione della configurazione"},
    {"IDS_PREPARECOPY", "Preparazione della copia..."},
    {"IDS_INSTALL_ERROR", "Errore di installazione"},
    {"IDS_ERROR_NOSOURCE", "File di distribuzione tavikv8.efd non trovato."},
    {"IDS_ERROR_NOTARGET",
     "L'installazione dei modelli nella directory corrente non è supportata."},
    {"IDS_ERROR_NOSPACE", "Spazio insufficiente nella directory Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Cartella:"},
    {"IDS_CHOOSEDIR_TITLE", "Seleziona directory"},
    {"IDR_MAINFRAME", "Installazione della configurazione"},
    {"IDS_SETUP_EMPTYTARGET", "Specificare un percorso valido per la directory dei modelli."},
    {"IDS_INSTALL_FINISH", "Copia completata..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Il file di distribuzione tavikv8.efd è danneggiato o non è destinato a questo programma di "
     "installazione."},
    {"IDS_DEFPRODUCT", "<Prodotto>"},
    {"IDS_DEFPROVIDER", "<Fornitore>"},
    {"IDS_SUCCESS_FINISH", "Configurazione installata correttamente."},
    {"IDS_SUCCESS_OPENDESCR", "A&pri la descrizione del pacchetto"},
    {"IDS_PROGRESS_START", "Copia dei file in corso..."},
    {"IDS_ERROR_FINISH",
     "Si è verificato un errore durante l'installazione. Installazione annullata. La directory dei "
     "modelli non è stata modificata."},
    {"IDS_CANCEL_FINISH",
     "Installazione annullata. La directory dei modelli non è stata modificata."},
    {"IDS_BROWSE_SELDIR", "Directory selezionata:"},
    {"IDS_BROWSE_OK", "Seleziona"},
    {"IDS_BROWSE_CANCEL", "Annulla"},
    {"IDS_WELCOME_TITLE", "Benvenuti nel programma di installazione del prodotto"},
    {"IDS_SETUP_EXISTEDTARGET",
     "La directory di installazione contiene file che potrebbero essere modificati durante "
     "l'installazione. Continuare?"},
    {"IDS_DESTINATION_PROMPT",
     "Specificare il percorso della directory dei modelli. Il programma di installazione "
     "installerà i modelli e i file di configurazione nella directory specificata."},
    {"IDS_TEMPLATE_CATALOG", "Directory dei modelli:"},
    {"IDS_INSTALL_ROLLBACK", "Annullamento delle modifiche in corso..."},
    {"IDS_ERROR_NAMECHARSET",
     "Un nome di file della distribuzione tavikv8.efd non può essere scritto esattamente nella "
     "codifica dei caratteri delle impostazioni locali del sistema. Non è stato installato nulla. "
     "Avviare il programma di installazione con impostazioni locali UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Il file di distribuzione tavikv8.efd è danneggiato: non corrisponde al suo file di checksum "
     "tavikv8.efd.sha256. Scaricare di nuovo la distribuzione."},
    {"IDS_CONSOLE_NODISPLAY",
     "Impossibile aprire un display; l'installazione prosegue nel terminale."},
    {"IDS_CONSOLE_USAGE",
     "Uso: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "oppure: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        cerca tavikv8.efd nella directory corrente invece che accanto "
     "al programma\n"
     "  -S            installa senza domande nella directory proposta o indicata\n"
     "  -L<code>      lingua dell'interfaccia, per esempio -Lde; le opzioni di una "
     "lettera successive non vengono lette, quindi -S va prima\n"
     "  --console     installa nel terminale invece che nella finestra\n"
     "  --target DIR  la directory dei modelli in cui installare\n"
     "  --kit PATH    il file di distribuzione da installare, o la directory che contiene "
     "tavikv8.efd\n"
     "  --help        mostra questo aiuto\n"
     "  --version     mostra la versione del programma\n"
     "Senza display l'installazione prosegue nel terminale; senza un terminale in cui "
     "chiedere serve -S.\n"
     "Codice di uscita di un'installazione nel terminale: 0 installato (anche se non "
     "è stato possibile scrivere un file del programma di avvio), 1 non riuscito e "
     "annullato, 2 non preparato (pacchetto, spazio, directory, nessun terminale "
     "senza -S) o uso errato, 3 annullato dall'utente, 4 è in corso un'altra "
     "installazione nella directory."},
    {"IDS_CONSOLE_ACCEPT",
     "Premere Invio per accettare la directory proposta oppure digitarne un'altra (Tab "
     "completa i nomi)."},
    {"IDS_CONSOLE_YESNO", "s/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Descrizione del pacchetto:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "I file che non è stato possibile rimettere al loro posto sono conservati in questa "
     "cartella:"},
    {"IDS_INSTALL_NOTAFILE",
     "Dove il pacchetto installa un file, la directory dei modelli contiene una cartella o un file "
     "speciale. È stato lasciato intatto:"},
    {"IDS_INSTALL_BUSY",
     "In questa directory dei modelli è già in corso un'altra installazione. Riprovare al "
     "termine."},
    {"IDS_ERROR_TEMPWRITE",
     "Impossibile decomprimere il pacchetto di distribuzione: la directory temporanea non è "
     "scrivibile o non ha spazio libero sufficiente:"},
    {"IDS_RECOVERY_DONE",
     "Un'installazione precedente è stata interrotta. Le sue modifiche in questa directory dei "
     "modelli sono state annullate:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Impossibile leggere il registro di un'installazione interrotta; è stato lasciato invariato:"},
    {"IDS_RECOVERY_RUNNING",
     "Riparazione di un'installazione interrotta in questa directory dei modelli:"},
    {"IDS_BUTTON_YES", "&Sì"},
    {"IDS_BUTTON_NO", "&No"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Directory dei modelli:"},
    {"IDS_TEMPLATES_UPTODATE", "I modelli sono aggiornati."},
    {"IDS_DRYRUN_SUMMARY",
     "Simulazione, non è stato modificato nulla: %1 file nuovi, %2 file meno "
     "recenti verrebbero sostituiti, %3 file verrebbero mantenuti (altrettanto "
     "o più recenti)."},
    {"IDS_DRYRUN_WOULDFAIL",
     "Simulazione, non è stato modificato nulla: l'installazione non "
     "riuscirebbe."},
    {"IDS_DRYRUN_NOFOLDER",
     "Dove il pacchetto ha bisogno di una cartella per questo file, la "
     "directory dei modelli contiene un file:"},
    {"IDS_DRYRUN_NOPERMISSION",
     "Nessun permesso di scrivere questo file nella directory dei modelli:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     stabilire per ogni file che cosa farebbe "
     "un'installazione, senza modificare nulla\n"
     "  --list        una riga per ogni file del pacchetto, con ciò che viene "
     "fatto o verrebbe fatto\n"
     "  --json        un rapporto per gli script sullo standard output (vedere "
     "man tavik-setup)\n"
     "Una simulazione termina con il codice di uscita che avrebbe "
     "l'installazione."
     " Con --json, 5 invece di 0 se non è stato possibile scrivere il rapporto."},
    {"IDS_UNDO_INCOMPLETE",
     "Non è stato possibile annullare tutte le modifiche dell'installazione in questa "
     "directory dei modelli. Il suo registro viene conservato e il programma di "
     "installazione riproverà al prossimo avvio:"},
    {"IDS_UNDO_LEFT",
     "Questi percorsi sono stati modificati da qualcun altro dopo l'installazione e sono "
     "stati lasciati invariati:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Opzione sconosciuta:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Non c'è un terminale in cui porre domande, quindi non è stato installato nulla. "
     "Avviare il programma di installazione con -S per installare senza domande nella "
     "directory proposta (o in quella indicata con --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "I modelli sono installati, ma non è stato possibile scrivere questo file del "
     "programma di avvio, quindi il programma di avvio non li troverà:"},
    {"IDS_TEMP_SPACE", "Spazio necessario: {needed}; libero: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Impossibile creare:"},
    {"IDS_FAILURE_NOPERMISSION", "Nessun permesso di scrittura qui:"},
    {"IDS_FAILURE_NOSPACE", "Spazio esaurito sul disco per questo file:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Dove serve una directory c'è un file:"},
    {"IDS_FAILURE_DISKERROR", "Il disco ha segnalato un errore di lettura o scrittura qui:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Il file di checksum della distribuzione è una cartella, non un file. Non è stato "
     "installato nulla:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Il file di checksum della distribuzione è una pipe, un dispositivo o un socket, non un "
     "file. Non è stato installato nulla:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Il file di checksum della distribuzione non può essere letto (permessi mancanti o "
     "errore di lettura). Non è stato installato nulla:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Il file di checksum della distribuzione è un collegamento simbolico che non porta ad "
     "alcun file. Non è stato installato nulla:"},
    {"IDS_CHECKSUM_EMPTY",
     "Il file di checksum della distribuzione è vuoto. Non è stato installato nulla:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Il file di checksum della distribuzione non contiene una riga di checksum SHA-256. Non "
     "è stato installato nulla:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                considerare attendibile anche questa chiave pubblica minisign nel verificare la firma della distribuzione\n"
     "  --require-signature\n"
     "                rifiutare una distribuzione senza firma di una chiave attendibile"},
    {"IDS_SIGNATURE_BAD",
     "La distribuzione non corrisponde alla sua firma: la distribuzione o il suo file di firma "
     "è stato modificato dopo la firma. Non è stato installato nulla:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "La distribuzione è firmata con una chiave che non è tra le chiavi attendibili. Non è "
     "stato installato nulla:"},
    {"IDS_SIGNATURE_MISSING",
     "La distribuzione non ha una firma, ma l'amministratore la richiede. Non è stato "
     "installato nulla:"},
    {"IDS_SIGNATURE_NOKEYS",
     "È richiesta una distribuzione firmata, ma non è installata alcuna chiave attendibile, "
     "quindi nessuna firma può essere considerata attendibile. Non è stato installato nulla:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Il file di firma della distribuzione è una cartella, un file speciale o un collegamento "
     "che non porta ad alcun file, oppure non può essere letto. Non è stato installato nulla:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Il file di firma della distribuzione non è una firma minisign completa. Non è stato "
     "installato nulla:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Questo file di chiave attendibile non può essere letto o non è una chiave pubblica "
     "minisign. Non è stato installato nulla:"},
    {"IDS_WELCOME_SIGNED", "Firmato con la chiave attendibile %1."},
    {"IDS_SETUP_TILDE",
     "Una directory dei modelli può iniziare con ~ solo per indicare la directory home (~ "
     "o ~/...). Scrivere il percorso completo al posto di:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Non è stato possibile scrivere il rapporto per gli script sullo standard output:"},
    {"IDS_ICON_ERROR", "Errore"},
    {"IDS_ICON_QUESTION", "Domanda"},
};
}  // namespace

// Hands the Italian rows to the macro from tables.h under the name kItalianTable. The call stands
// after the closing brace of the unnamed namespace, so what it defines is not confined to that
// namespace, while kTexts is still visible here because the rest of the same source file can see
// into it. It must also stay below the array, since kTexts has to be declared before it is named.
// A row added above needs no edit here, as the array takes its length from its initializer.
DEFINE_MESSAGE_TABLE(kItalianTable, kTexts);
