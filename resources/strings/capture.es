# Textos de la biblioteca de captura (español)
103	Kolaju
105	Memorice una imagen en la impresora.\n\nNota:\nSolo se pueden transferir al ordenador imágenes completas sin editar.
107	Ponga el selector de pantalla de la impresora en la imagen memorizada.
108	La impresora no está preparada para la transferencia.\n\nNo se puede transferir:\n- si no se ha memorizado ninguna imagen;\n- mientras se procesa la imagen justo después de pulsar la tecla de memoria;\n- si el selector de pantalla está en la imagen de entrada;\n- si la imagen se ha editado (marco, calendario, división, etc.).
111	Se ha producido un error al comunicarse con la impresora.\n\nCompruebe lo siguiente y vuelva a intentarlo.\n
112	- ¿Está encendida la impresora?\n- ¿Está la impresora bien conectada al puerto paralelo?\n- ¿Está imprimiendo la impresora?\n- ¿Hay un cartucho de cinta en la impresora?\n\n
113	Si el error persiste después de comprobarlo,\napague y vuelva a encender la impresora, revise el cable y vuelva a intentarlo.\nSi otro programa usa el puerto paralelo (por ejemplo, una cola de impresión), espere a que termine.\n
14300	Transfiriendo
14301	Transfiriendo los datos.
14302	Transfiriendo los datos (%1/%2).
14303	%1 % transferido...
14304	Convirtiendo los datos.
14305	Cancelar
20001	La dirección no es válida.
20010	No tiene permiso para usar el puerto paralelo %1.\n\nPida al administrador del ordenador que añada su cuenta «%3» al grupo «%2» (por ejemplo: sudo adduser %3 %2).\nDespués cierre la sesión, vuelva a iniciarla e inténtelo de nuevo.
