# Textos del programa de captura qpxcap (español)
100	QPXCap - Importar la imagen de la impresora
101	&Importar de la impresora
102	&Guardar como imagen...
103	&Cerrar
104	Todavía no se ha importado ninguna imagen.\nHaga clic en «Importar de la impresora» para leer la imagen memorizada en la impresora.
105	Guardada como %1. Kolaju la ofrece al elegir una imagen.
