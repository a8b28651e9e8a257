# Textos de impresión (español).
61468	No se puede imprimir. \n\nNo hay ninguna impresora instalada.
2611	Imprimiendo
2612	Espere un momento
14400	Imprimir
14401	Impresora
14402	Papel
14403	Copias:
14404	Configurar impresora...
14405	Impresión en disquete (reservar la impresión en el disquete de la cámara)
14406	Impresión en espejo
14407	Imprimir
14408	Cancelar
14409	(no hay ninguna impresora instalada)
14410	Imprimiendo
14411	Imprimiendo ahora
14412	Pulse Detener para cancelar la impresión.
14413	Detener
